c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     A Fortran 77 routine for f2c: R(I) = BESYN(N(I), X(I)) for I = 1..K,
C     with BESYN declared by the installed besyn.inc.
      SUBROUTINE YTABLE(K, N, X, R)
      INTEGER K, N(K), I
      REAL X(K)
      DOUBLE PRECISION R(K)
      INCLUDE 'besyn.inc'
      DO 10 I = 1, K
         R(I) = BESYN(N(I), X(I))
   10 CONTINUE
      END
