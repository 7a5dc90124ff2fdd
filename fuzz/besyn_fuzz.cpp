// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// libFuzzer harness: besyn_ against the platform's yn for orders and
// argument bits taken from the input. Each 8-byte record is one case: a
// little-endian 32-bit order, then the little-endian bits of the argument
// (a short last record is padded with zero bytes). Every case is checked
// for result bits, errno and FP flags, from a clean state and from a state
// with errno set and every flag raised; a difference aborts with the case.
//
// The reference reads its argument from memory and widens it there, as
// besyn_ does (an x87 register load would already quiet a signalling NaN),
// and both results are compared as stored doubles.
#include "differential.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using besyn_diff::Outcome;

// libFuzzer sees coverage only in this file, not in libm, so the kind of
// outcome is spelled out as branches: an input that makes yn leave by a new
// road (another flag, errno value or class of result) is kept as new.
volatile int outcome_sink;
void note(const Outcome &o) {
  if (o.flags & FE_INVALID) outcome_sink = 1;
  if (o.flags & FE_DIVBYZERO) outcome_sink = 2;
  if (o.flags & FE_OVERFLOW) outcome_sink = 3;
  if (o.flags & FE_UNDERFLOW) outcome_sink = 4;
  if (o.flags & FE_INEXACT) outcome_sink = 5;
  if (o.err == EDOM) outcome_sink = 6;
  if (o.err == ERANGE) outcome_sink = 7;
  double r;
  std::memcpy(&r, &o.bits, sizeof r);
  switch (std::fpclassify(r)) {
    case FP_NAN: outcome_sink = 8; break;
    case FP_INFINITE: outcome_sink = 9; break;
    case FP_ZERO: outcome_sink = 10; break;
    case FP_SUBNORMAL: outcome_sink = 11; break;
    default: outcome_sink = 12; break;
  }
  if (std::signbit(r)) outcome_sink = 13;
}

std::uint32_t le32(const std::uint8_t *p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// glibc's yn recurs upward from order 1 until the value overflows, which for
// a finite x above 1 takes up to min(|n|, about x) steps: an order of 2^31
// with x = 1e30 runs for seconds. For those arguments only, orders are
// folded into (-4096, 4096); every order meets every other argument as is.
int order_for(std::uint32_t raw, std::uint32_t xbits) {
  const auto n = static_cast<std::int32_t>(raw);
  const bool long_recurrence = xbits > 0x3f800000u && xbits < 0x7f800000u;
  return long_recurrence ? n % 4096 : n;
}

void check(int n, std::uint32_t xbits) {
  // yn never assigns EILSEQ, so a forwarder that sets or clears errno, or
  // that raises or clears a flag, fails one of the two.
  const int ambients[][2] = {{0, 0}, {EILSEQ, FE_ALL_EXCEPT}};
  for (const auto &a : ambients) {
    const auto enter = [&] { besyn_diff::enter(a[0], a[1]); };
    const Outcome want = besyn_diff::reference(n, xbits, enter);
    const Outcome got = besyn_diff::library(n, xbits, enter);
    if (a[0] == 0) note(want);
    if (got != want) {
      std::fprintf(stderr,
                   "besyn_ differs from yn: n=%d x=0x%08x errno_before=%d "
                   "flags_before=%#x\n  besyn_: %016llx errno=%d flags=%#x\n"
                   "  yn:     %016llx errno=%d flags=%#x\n",
                   n, static_cast<unsigned>(xbits), a[0], a[1],
                   static_cast<unsigned long long>(got.bits), got.err, got.flags,
                   static_cast<unsigned long long>(want.bits), want.err, want.flags);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  for (std::size_t at = 0; at < size; at += 8) {
    std::uint8_t record[8] = {};
    std::memcpy(record, data + at, size - at < 8 ? size - at : 8);
    const std::uint32_t xbits = le32(record + 4);
    check(order_for(le32(record), xbits), xbits);
  }
  return 0;
}
