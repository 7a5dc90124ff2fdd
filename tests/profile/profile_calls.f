c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     Calls BESYN as many times as the first command-line argument says,
C     so that the profile's call count for besyn_ can be checked.
      PROGRAM PROFCL
      IMPLICIT NONE
      DOUBLE PRECISION BESYN
      EXTERNAL BESYN
      INTEGER I, N, CALLS
      REAL X
      DOUBLE PRECISION S
      CHARACTER*32 ARG

      CALL GET_COMMAND_ARGUMENT(1, ARG)
      READ (ARG, *) CALLS
      S = 0
      DO 10 I = 1, CALLS
         N = MOD(I, 7)
         X = 0.5 + REAL(MOD(I, 100))
         S = S + BESYN(N, X)
   10 CONTINUE
      WRITE (*, '(I0, A, ES24.16)') CALLS, ' calls, sum ', S
      END
