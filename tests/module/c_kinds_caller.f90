! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! A caller that names the C kinds itself: it stays right, and compiles, under
! -fdefault-integer-8 -fdefault-real-8, where default INTEGER and REAL no
! longer match besyn_. It checks one value against BESSEL_YN at run time.
program c_kinds_caller
  use, intrinsic :: iso_c_binding, only: c_int, c_float, c_double
  use besyn_mod, only: besyn
  implicit none
  integer(c_int), volatile :: n = 3_c_int
  real(c_float), volatile :: x = 2.5_c_float
  real(c_double) :: r, want

  r = besyn(n, x)
  want = bessel_yn(n, real(x, c_double))
  if (transfer(r, 0_8) /= transfer(want, 0_8)) error stop 'besyn differs from bessel_yn'
  if (kind(1) == c_int .or. kind(1.0) == c_float) error stop 'not built with -fdefault-*-8'
  write (*, '(a, es24.16e3)') 'Y_3(2.5) = ', r
end program c_kinds_caller
