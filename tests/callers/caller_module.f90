! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! besyn through the module besyn_mod, for any Fortran compiler: reads the
! number of cases, then an order and the bits of a REAL argument a line,
! from standard input (so nothing is known at compile time), and prints the
! order, the argument's bits and the result's bits, in decimal, a line each
! (reference.c writes what they must be).
program caller_module
  use besyn_mod, only: besyn
  implicit none
  integer :: i, ncase, n
  integer(4) :: bits
  real :: x
  double precision :: r

  read (*, *) ncase
  do i = 1, ncase
    read (*, *) n, bits
    x = transfer(bits, x)
    r = besyn(n, x)
    print '(i0, 1x, i0, 1x, i0)', n, bits, transfer(r, 0_8)
  end do
end program caller_module
