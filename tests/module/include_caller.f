C     BESYN declared by the installed include file besyn.inc, against
C     gfortran's run-time BESSEL_YN of the same argument widened by DBLE:
C     the two must agree bit for bit, and some results must not be REAL
C     values (which the intrinsic BESYN would give). Cases as in
C     ../fortran/f77_caller.f, from the file named on the command line.
      PROGRAM INCCAL
      IMPLICIT NONE
      INCLUDE 'besyn.inc'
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
