! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! Calls CALLBY (hand_declared.f, compiled with one row's flags) for each case
! of the file named first and checks what it reached, as the second argument
! says: "library", then each result is bessel_yn(n, dble(x)), yn of the
! widened argument, bit for bit; "intrinsic", then it is gfortran's
! single-precision BESYN, dble(bessel_yn(n, x)). The cases are read at run
! time, so nothing is folded at compile time.
program reaches
  implicit none
  double precision, external :: callby
  integer :: n, ios, ncase, ndiff
  real :: x
  double precision :: r, library, intrinsic, want
  character(len=512) :: path
  character(len=16) :: gets

  call get_command_argument(1, path)
  call get_command_argument(2, gets)
  if (gets /= 'library' .and. gets /= 'intrinsic') error stop 'usage: reaches CASES library|intrinsic'
  open (10, file=path, status='old', action='read')
  ncase = 0
  ndiff = 0
  do
    read (10, '(i11, 1x, z8)', iostat=ios) n, x
    if (ios /= 0) exit
    ncase = ncase + 1
    r = callby(n, x)
    library = bessel_yn(n, dble(x))
    intrinsic = dble(bessel_yn(n, x))
    if (transfer(library, 0_8) /= transfer(intrinsic, 0_8)) ndiff = ndiff + 1
    want = merge(library, intrinsic, gets == 'library')
    if (transfer(r, 0_8) /= transfer(want, 0_8)) then
      write (*, '(a, i11, 1x, z8.8, 2(1x, z16.16))') &
        'mismatch: n, x, result, expected from the ' // trim(gets) // ':', n, x, r, want
      error stop 'the call did not reach what it should'
    end if
  end do
  close (10)
  if (ncase == 0) error stop 'no cases read'
  if (ndiff == 0) error stop 'library and intrinsic agree on every case'
  write (*, '(i0, a, a, a, i0, a)') ncase, ' cases reached the ', trim(gets), &
    ' (', ndiff, ' of them tell the two apart)'
end program reaches
