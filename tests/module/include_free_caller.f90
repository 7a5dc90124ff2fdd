! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! A free-form program that declares besyn by the include file, against
! the run-time BESSEL_YN of the same argument widened by DBLE. The cases
! come from the file named on the command line.
program include_free_caller
  implicit none
  include 'besyn.inc'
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
    if (transfer(r, 0_8) /= transfer(want, 0_8)) error stop 'besyn differs from bessel_yn'
    ! A finite result that is not a REAL value: the library's double, not
    ! gfortran's single-precision intrinsic BESYN.
    if (abs(r) <= huge(r)) then
      if (dble(real(r)) /= r) nwide = nwide + 1
    end if
  end do
  close (10)
  if (ncase == 0) error stop 'no cases read'
  if (nwide == 0) error stop 'every result was a REAL value'
  write (*, '(i0, a)') ncase, ' cases agree'
end program include_free_caller
