! SPDX-FileCopyrightText: 2026 The besyn developers
!
! SPDX-License-Identifier: MIT

! besyn_mod: the checked Fortran interface to besyn_, Y_n(x) for a default
! INTEGER order n and a default REAL argument x, in double precision.
!
!     use besyn_mod
!     double precision :: y
!     y = besyn(n, x)
!
! The interface is explicit, so a caller whose n is not a 32-bit integer or
! whose x is not a single-precision real (for example one compiled with
! -fdefault-integer-8 or -fdefault-real-8) gets a compile-time error instead
! of a wrong value. Both arguments are passed by address and only read. A
! use-associated besyn also hides gfortran's intrinsic BESYN, whose result
! would be single precision.
!
! Compiled module files work only with the compiler (and version) that wrote
! them; any other compiler can compile this file, which has no code of its
! own and needs nothing but the library at link time.
module besyn_mod
  use, intrinsic :: iso_c_binding, only: c_int, c_float, c_double
  implicit none
  private
  public :: besyn

  interface
    function besyn(n, x) bind(C, name="besyn_")
      import :: c_int, c_float, c_double
      implicit none
      integer(c_int), intent(in) :: n
      real(c_float), intent(in) :: x
      real(c_double) :: besyn
    end function besyn
  end interface
end module besyn_mod
