! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! Every call written in the source is a call of besyn_, whatever the
! optimiser: each way of declaring besyn (the module, the include file, a
! plain EXTERNAL) calls it twice with the same arguments in one expression
! and once more for a result nobody reads, 3 calls each. Were besyn declared
! PURE, gfortran -O2 would merge the pair and drop the third call. The
! first command-line argument is the number of calls to make, a multiple of
! 9; the arguments follow from it, so that nothing is known at compile time.
! The include file's and EXTERNAL's callers are in
! profile_written_calls_external.f90: flang refuses a file that has besyn
! bound to besyn_ by the module and besyn_ as the external name of besyn.
subroutine through_module(n, x, y)
  use besyn_mod, only: besyn
  implicit none
  integer, intent(in) :: n
  real, intent(in) :: x
  double precision, intent(out) :: y
  double precision :: unread
  y = besyn(n, x) + besyn(n, x)
  unread = besyn(n, x)
end subroutine through_module

program profile_written_calls
  implicit none
  integer :: calls, i, n
  real :: x
  double precision :: y(3)
  character(len=32) :: arg

  call get_command_argument(1, arg)
  read (arg, *) calls
  if (calls <= 0 .or. mod(calls, 9) /= 0) error stop 'the number of calls must be a multiple of 9'
  do i = 1, calls / 9
    n = mod(i, 5) + 1
    x = 0.5 + real(mod(calls + i, 11))
    call through_module(n, x, y(1))
    call through_include(n, x, y(2))
    call through_external(n, x, y(3))
    if (y(1) /= y(2) .or. y(1) /= y(3)) error stop 'the three declarations disagree'
  end do
  write (*, '(i0, a, es24.16)') calls, ' calls written, last 2*besyn ', y(1)
end program profile_written_calls
