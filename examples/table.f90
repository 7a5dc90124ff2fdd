! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! Prints Y_n(x) for a few orders and arguments, through besyn.
program besyn_table
  ! The module's explicit interface checks that each order is a 32-bit
  ! integer and each argument a single-precision real, and its besyn hides
  ! gfortran's single-precision intrinsic of the same name.
  use besyn_mod, only: besyn
  implicit none
  integer, parameter :: orders(*) = [0, 1, 2, 5, -3]
  real, parameter :: args(*) = [0.1, 0.5, 1.0, 2.5, 10.0, 100.0]
  integer :: i, j

  write (*, '(a6, 5(11x, "n = ", i3, 6x))') 'x', orders
  do i = 1, size(args)
    write (*, '(f6.1, 5(1x, es23.15e3))') args(i), &
      (besyn(orders(j), args(i)), j = 1, size(orders))
  end do
end program besyn_table
