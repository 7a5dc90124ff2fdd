! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! besyn through the module besyn_mod, for any Fortran compiler: reads the
! number of cases, then an order and the bits of a REAL argument a line,
! from standard input (so nothing is known at compile time), and prints the
! order, the argument's bits and the result's bits, in decimal, a line each
! (reference.c writes what they must be). The result's bits are printed as
! their sign (T or F) and the other 63: LFortran 0.45 never ends printing
! -huge(0_8)-1, the bits of -0.0, and shifts right arithmetically.
program caller_module
  use besyn_mod, only: besyn
  implicit none
  integer :: i, ncase, n
  integer(4) :: bits
  integer(8) :: rbits
  real :: x
  double precision :: r

  read (*, *) ncase
  do i = 1, ncase
    read (*, *) n, bits
    x = transfer(bits, x)
    r = besyn(n, x)
    rbits = transfer(r, 0_8)
    print '(i0, 1x, i0, 1x, l1, 1x, i0)', n, bits, rbits < 0, iand(rbits, huge(rbits))
  end do
end program caller_module
