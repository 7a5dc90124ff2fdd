// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// The argument classes the benchmark and the instruction count share: small
// orders with ordinary arguments, large orders where yn's upward recurrence
// runs long, and special arguments that yn answers almost at once.
#ifndef BESYN_BENCH_CASES_H
#define BESYN_BENCH_CASES_H

#include "differential.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace besyn_bench {

struct Case {
  int n;
  float x;
};

struct CaseClass {
  const char *name;
  std::vector<Case> cases;
};

// A fixed linear congruential stream, so every run times the same calls.
class Stream {
 public:
  double next() {  // in [0, 1)
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state_ >> 11) * 0x1p-53;
  }
  int below(int k) { return static_cast<int>(next() * k); }

 private:
  std::uint64_t state_ = 0x2545f4914f6cdd1du;
};

inline std::vector<CaseClass> case_classes() {
  constexpr int kCases = 256;  // a power of two: callers cycle with a mask
  Stream s;
  CaseClass small{"small_orders", {}}, large{"large_orders", {}}, special{"special_args", {}};
  for (int i = 0; i < kCases; ++i) {
    // n in [-5, 5], x in [0.5, 40): the ordinary use.
    small.cases.push_back({s.below(11) - 5, static_cast<float>(0.5 + 39.5 * s.next())});
    // n in [200, 1000), x in [n/4, n): the recurrence runs hundreds of steps.
    const int n = 200 + s.below(800);
    large.cases.push_back(
        {s.next() < 0.5 ? n : -n, static_cast<float>(n * (0.25 + 0.75 * s.next()))});
  }
  const float specials[] = {0.0f,
                            -0.0f,
                            -1.0f,
                            -1e30f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            besyn_diff::float_of(0xffc12345u)};
  for (int i = 0; i < kCases; ++i) special.cases.push_back({s.below(41) - 20, specials[i % 8]});
  return {small, large, special};
}

}  // namespace besyn_bench

#endif
