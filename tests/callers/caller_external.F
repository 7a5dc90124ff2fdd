c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     BESYN declared the Fortran 77 way, by hand or (with BESYN_INCLUDE
C     defined) by the include file besyn.inc; reads and prints what
C     caller_module.f90 does.
      PROGRAM CALEXT
      IMPLICIT NONE
#ifdef BESYN_INCLUDE
      INCLUDE 'besyn.inc'
#else
      DOUBLE PRECISION BESYN
      EXTERNAL BESYN
#endif
      INTEGER I, NCASE, N
      INTEGER*4 BITS
      INTEGER*8 RBITS
      REAL X
      DOUBLE PRECISION R

      READ (*, *) NCASE
      DO 10 I = 1, NCASE
         READ (*, *) N, BITS
         X = TRANSFER(BITS, X)
         R = BESYN(N, X)
         RBITS = TRANSFER(R, 0_8)
         WRITE (*, '(I0, 1X, I0, 1X, L1, 1X, I0)') N, BITS,
     &      RBITS .LT. 0, IAND(RBITS, HUGE(RBITS))
   10 CONTINUE
      END
