! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! The prog.f90 of documented profiling commands whose document gives none
! of its own (README.md and the manual page do): 1000 calls of besyn
! through the module.
program prog
  use besyn_mod, only: besyn
  implicit none
  integer :: i, n
  real :: x
  double precision :: s
  s = 0
  do i = 1, 1000
    n = mod(i, 7)
    x = 0.5 + real(mod(i, 100))
    s = s + besyn(n, x)
  end do
  print '(i0, a, es24.16)', 1000, ' calls, sum ', s
end program prog
