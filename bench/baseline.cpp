// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// What a forwarder may cost beyond yn: the profiler's entry hook and the
// widening of x. Written here, not taken from src/, and built as the
// library's object is (see CMakeLists.txt), so that the benchmark's verdict
// on besyn_ is what it adds to this, whatever yn itself costs.
#include <math.h>

extern "C" double besyn_baseline_(const int *n, const float *x) noexcept {
  return ::yn(*n, static_cast<double>(*x));
}
