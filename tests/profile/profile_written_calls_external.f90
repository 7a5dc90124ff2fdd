! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! The callers of besyn declared by the include file and by EXTERNAL, for
! profile_written_calls.f90.
subroutine through_include(n, x, y)
  implicit none
  include 'besyn.inc'
  integer, intent(in) :: n
  real, intent(in) :: x
  double precision, intent(out) :: y
  double precision :: unread
  y = besyn(n, x) + besyn(n, x)
  unread = besyn(n, x)
end subroutine through_include

subroutine through_external(n, x, y)
  implicit none
  double precision, external :: besyn
  integer, intent(in) :: n
  real, intent(in) :: x
  double precision, intent(out) :: y
  double precision :: unread
  y = besyn(n, x) + besyn(n, x)
  unread = besyn(n, x)
end subroutine through_external
