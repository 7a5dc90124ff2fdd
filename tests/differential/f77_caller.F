c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     BESYN declared the Fortran 77 way, by hand or (with BESYN_INCLUDE
C     defined) by the include file besyn.inc, against gfortran's run-time
C     BESSEL_YN of the same argument widened by DBLE: the two must agree
C     bit for bit, and some results must not be REAL values (which the
C     intrinsic BESYN would give). The cases come from the file named on
C     the command line, so no argument is known at compile time: gfortran
C     folds BESSEL_YN of a constant with MPFR, not with the platform yn.
      PROGRAM F77CAL
      IMPLICIT NONE
#ifdef BESYN_INCLUDE
      INCLUDE 'besyn.inc'
#else
      DOUBLE PRECISION BESYN
      EXTERNAL BESYN
#endif
      INTEGER N, IOS, NCASE, NWIDE
      REAL X
      DOUBLE PRECISION R, WANT
      CHARACTER*512 PATH

      CALL GET_COMMAND_ARGUMENT(1, PATH)
      OPEN (10, FILE=PATH, STATUS='OLD', ACTION='READ')
      NCASE = 0
      NWIDE = 0
   10 READ (10, '(I11, 1X, Z8)', IOSTAT=IOS) N, X
      IF (IOS .NE. 0) GOTO 20
      NCASE = NCASE + 1
      R = BESYN(N, X)
      WANT = BESSEL_YN(N, DBLE(X))
      IF (TRANSFER(R, 0_8) .NE. TRANSFER(WANT, 0_8)) THEN
         WRITE (*, '(A, I11, 1X, Z8.8, 2(1X, Z16.16))')
     &      'mismatch: n, x, BESYN, BESSEL_YN:', N, X, R, WANT
         ERROR STOP 'BESYN differs from BESSEL_YN of DBLE(X)'
      END IF
C     A finite result that is not a REAL value shows the double arrived.
      IF (ABS(R) .LE. HUGE(R)) THEN
         IF (DBLE(REAL(R)) .NE. R) NWIDE = NWIDE + 1
      END IF
      GOTO 10
   20 CLOSE (10)
      IF (NCASE .EQ. 0) ERROR STOP 'no cases read'
      IF (NWIDE .EQ. 0) ERROR STOP 'every result was a REAL value'
      WRITE (*, '(I0, A, I0, A)') NCASE, ' cases agree, ', NWIDE,
     &   ' results not REAL values'
      END
