c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     A consumer's fixed-form program: BESYN declared by besyn.inc, for a
C     few orders and arguments, against gfortran's run-time BESSEL_YN (the
C     platform's yn) of the argument widened by DBLE. Exits non-zero on
C     any difference.
      PROGRAM CHKINC
      IMPLICIT NONE
      INCLUDE 'besyn.inc'
      INTEGER I, J, NWIDE
      INTEGER ORDERS(6)
      REAL ARGS(5)
      VOLATILE ORDERS, ARGS
      DOUBLE PRECISION R, WANT
      DATA ORDERS /0, 1, 2, 5, -3, 40/
      DATA ARGS /0.1, 1.5, 2.5, 10.0, 100.0/

      NWIDE = 0
      DO 20 I = 1, 6
         DO 10 J = 1, 5
            R = BESYN(ORDERS(I), ARGS(J))
            WANT = BESSEL_YN(ORDERS(I), DBLE(ARGS(J)))
            IF (TRANSFER(R, 0_8) .NE. TRANSFER(WANT, 0_8)) THEN
               PRINT *, 'N, X, BESYN, YN:', ORDERS(I), ARGS(J), R, WANT
               ERROR STOP 'BESYN differs from yn'
            END IF
            IF (DBLE(REAL(R)) .NE. R) NWIDE = NWIDE + 1
   10    CONTINUE
   20 CONTINUE
      IF (NWIDE .EQ. 0) ERROR STOP 'every result was a REAL value'
      PRINT '(A, ES24.16E3)', 'BESYN agrees with yn; Y_2(2.5) = ',
     &   BESYN(ORDERS(3), ARGS(3))
      END
