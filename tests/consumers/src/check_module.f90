! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! A consumer's Fortran program: besyn through the module besyn_mod, for a few
! orders and arguments, against gfortran's run-time BESSEL_YN (the platform's
! yn) of the argument widened by DBLE. The inputs are volatile, so that
! nothing is folded at compile time. Exits non-zero on any difference.
program check_module
  use besyn_mod, only: besyn
  implicit none
  integer, volatile :: orders(6) = [0, 1, 2, 5, -3, 40]
  real, volatile :: args(5) = [0.1, 1.5, 2.5, 10.0, 100.0]
  integer :: i, j, nwide
  double precision :: r, want

  nwide = 0
  do i = 1, size(orders)
    do j = 1, size(args)
      r = besyn(orders(i), args(j))
      want = bessel_yn(orders(i), dble(args(j)))
      if (transfer(r, 0_8) /= transfer(want, 0_8)) then
        print '(a, i0, a, es24.16e3, 2(a, es24.16e3))', 'n = ', orders(i), &
          ', x = ', args(j), ': besyn ', r, ', yn ', want
        error stop 'besyn differs from yn'
      end if
      if (dble(real(r)) /= r) nwide = nwide + 1
    end do
  end do
  ! The library's double, not gfortran's single-precision intrinsic BESYN.
  if (nwide == 0) error stop 'every result was a REAL value'
  print '(a, i0, a, es24.16e3)', 'besyn agrees with yn; Y_', orders(3), &
    '(2.5) = ', besyn(orders(3), args(3))
end program check_module
