// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// Y_n(x) for Fortran callers: read both arguments through their addresses,
// widen x exactly and hand both to the platform's yn. The profiler's entry
// hook is inserted by the build's profiling option (see CMakeLists.txt).
#include "besyn.h"

#include <climits>
#include <limits>
#include <math.h>

// The Fortran side passes a default INTEGER and a default REAL; these are
// the C types that match them on every target this library builds for.
static_assert(sizeof(int) == 4 && CHAR_BIT == 8, "besyn_ needs int to be a 32-bit default INTEGER");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "besyn_ needs IEEE 754 binary32 REAL and binary64 DOUBLE PRECISION");

// Every binary32 value, subnormals, infinities and NaNs included, has an
// exactly equal binary64, so the conversion below never rounds.
extern "C" double besyn_(const int *n, const float *x) noexcept {
  return ::yn(*n, static_cast<double>(*x));
}
