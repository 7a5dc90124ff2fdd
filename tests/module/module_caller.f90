! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! besyn through the module besyn_mod, against gfortran's run-time BESSEL_YN
! of the same argument widened by DBLE: the two must agree bit for bit. The
! cases come from the file named on the command line, so no argument is known
! at compile time (gfortran folds BESSEL_YN of a constant with MPFR).
!
! Compiled as it is, it passes. With -fdefault-integer-8 or -fdefault-real-8
! its n or x is no longer what besyn_ reads, and the module's interface makes
! that a compile-time error (tests/module/expect_compile.cmake).
program module_caller
  use besyn_mod, only: besyn
  implicit none
  integer :: n, ios, ncase, nwide
  real :: x
  double precision :: r, want
  character(len=512) :: path

  call get_command_argument(1, path)
  open (10, file=path, status='old', action='read')
  ncase = 0
  nwide = 0
  do
    read (10, '(i11, 1x, z8)', iostat=ios) n, x
    if (ios /= 0) exit
    ncase = ncase + 1
    r = besyn(n, x)
    want = bessel_yn(n, dble(x))
    if (transfer(r, 0_8) /= transfer(want, 0_8)) then
      write (*, '(a, i11, 1x, z8.8, 2(1x, z16.16))') &
        'mismatch: n, x, besyn, bessel_yn:', n, x, r, want
      error stop 'besyn differs from bessel_yn of dble(x)'
    end if
    ! A finite result that is not a REAL value shows that the library's
    ! double arrived, not gfortran's single-precision intrinsic BESYN.
    if (abs(r) <= huge(r)) then
      if (dble(real(r)) /= r) nwide = nwide + 1
    end if
  end do
  close (10)
  if (ncase == 0) error stop 'no cases read'
  if (nwide == 0) error stop 'every result was a REAL value'
  write (*, '(i0, a, i0, a)') ncase, ' cases agree, ', nwide, ' results not REAL values'
end program module_caller
