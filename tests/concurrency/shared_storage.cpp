// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// Wrong entry points for the test of the thread test: each keeps x, n or
// the result in storage shared between calls (volatile, as an unoptimised
// build keeps it), or caches the last call. Never linked into anything but
// the test programs built from besyn_test.cpp for that purpose. One is
// chosen with -DBESYN_SHARED_<WHAT>.
#include "besyn.h"

#include <cstdint>
#include <cstring>
#include <math.h>

#if defined(BESYN_SHARED_X)
static volatile float shared_x;
extern "C" double besyn_(const int *n, const float *x) noexcept {
  shared_x = *x;
  return ::yn(*n, static_cast<double>(shared_x));
}
#elif defined(BESYN_SHARED_N)
static volatile int shared_n;
extern "C" double besyn_(const int *n, const float *x) noexcept {
  shared_n = *n;
  return ::yn(shared_n, static_cast<double>(*x));
}
#elif defined(BESYN_SHARED_RESULT)
static volatile double shared_result;
extern "C" double besyn_(const int *n, const float *x) noexcept {
  shared_result = ::yn(*n, static_cast<double>(*x));
  return shared_result;
}
#elif defined(BESYN_SHARED_CACHE)
static volatile int last_n = INT32_MIN;
static volatile std::uint32_t last_x;
static volatile double last_result;
extern "C" double besyn_(const int *n, const float *x) noexcept {
  std::uint32_t bits;
  std::memcpy(&bits, x, sizeof bits);
  if (last_n == *n && last_x == bits) return last_result;
  last_n = *n;
  last_x = bits;
  last_result = ::yn(*n, static_cast<double>(*x));
  return last_result;
}
#else
#error "choose one with -DBESYN_SHARED_X, _N, _RESULT or _CACHE"
#endif
