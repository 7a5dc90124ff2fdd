c SPDX-FileCopyrightText: 2026 The besyn developers
c
c SPDX-License-Identifier: MIT

C     BESYN declared DOUBLE PRECISION by hand, without EXTERNAL: whether
C     this reaches besyn_ or gfortran's intrinsic BESYN (single precision)
C     depends on the compiler and its -std. Standard Fortran 77 and 95,
C     so that every -std accepts it.
      DOUBLE PRECISION FUNCTION CALLBY(N, X)
      INTEGER N
      REAL X
      DOUBLE PRECISION BESYN
      CALLBY = BESYN(N, X)
      END
