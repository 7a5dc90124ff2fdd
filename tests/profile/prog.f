c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     The prog.f of documented profiling commands whose document gives
C     none of its own (README.md and the manual page do): 1000 calls of
C     BESYN, declared by hand, for commands that give no -I for besyn.inc.
      PROGRAM PROG
      IMPLICIT NONE
      DOUBLE PRECISION BESYN
      EXTERNAL BESYN
      INTEGER I, N
      REAL X
      DOUBLE PRECISION S
      S = 0
      DO 10 I = 1, 1000
         N = MOD(I, 7)
         X = 0.5 + REAL(MOD(I, 100))
         S = S + BESYN(N, X)
   10 CONTINUE
      WRITE (*, '(I0, A, ES24.16)') 1000, ' calls, sum ', S
      END
