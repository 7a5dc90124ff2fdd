! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! A caller that uses besyn_mod without only: and has variables of its own
! named as the C kinds the module uses inside: the module must make public
! nothing but besyn. The cases come from the file named on the command line.
program own_names_caller
  use besyn_mod
  implicit none
  integer :: c_int, ios, ncase
  real :: c_float
  double precision :: c_double, want
  character(len=512) :: path

  call get_command_argument(1, path)
  open (10, file=path, status='old', action='read')
  ncase = 0
  do
    read (10, '(i11, 1x, z8)', iostat=ios) c_int, c_float
    if (ios /= 0) exit
    ncase = ncase + 1
    c_double = besyn(c_int, c_float)
    want = bessel_yn(c_int, dble(c_float))
    if (transfer(c_double, 0_8) /= transfer(want, 0_8)) error stop 'besyn differs from bessel_yn'
  end do
  close (10)
  if (ncase == 0) error stop 'no cases read'
  write (*, '(i0, a)') ncase, ' cases agree'
end program own_names_caller
