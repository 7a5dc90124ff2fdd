// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// One call of yn or of besyn_ for the same order and argument bits, and what
// it leaves behind: the result's bits, errno, the raised FP flags and the
// rounding mode. Used by the unit tests, the fuzz harness and the
// bit-pattern sweep.
//
// Every input reaches both sides only at run time (volatile storage), since
// the compiler would otherwise fold yn of a constant with its own library.
// The reference reads its argument from memory and widens it there, as
// besyn_ does: a signalling NaN that has passed through an x87 register is
// already quiet. Results are stored to memory before they are read back, so
// excess x87 precision never takes part.
#ifndef BESYN_DIFFERENTIAL_H
#define BESYN_DIFFERENTIAL_H

#include "besyn.h"

#include <cerrno>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <math.h>

namespace besyn_diff {

struct Outcome {
  std::uint64_t bits;
  int err;
  int flags;
  int round;  // fegetround() after the call
  bool operator==(const Outcome &o) const {
    return bits == o.bits && err == o.err && flags == o.flags && round == o.round;
  }
  bool operator!=(const Outcome &o) const { return !(*this == o); }
};

inline std::uint32_t bits_of(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
inline std::uint64_t bits_of(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}
inline float float_of(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// The state a call starts from: errno, exactly these flags raised, and the
// rounding mode (FE_TONEAREST unless asked; see rounding_mode_settable).
inline void enter(int err, int flags, int round = FE_TONEAREST) {
  std::fesetround(round);
  std::feclearexcept(FE_ALL_EXCEPT);
  if (flags != 0) std::feraiseexcept(flags);
  errno = err;
}

inline Outcome leave(volatile double &r) {
  Outcome o{0, errno, std::fetestexcept(FE_ALL_EXCEPT), std::fegetround()};
  o.bits = bits_of(static_cast<double>(r));
  return o;
}

// Whether this target can run in rounding mode `round` (a soft-float target
// has none but FE_TONEAREST, and its fesetround fails for the others).
// Leaves the mode at FE_TONEAREST.
inline bool rounding_mode_settable(int round) {
  const bool ok = std::fesetround(round) == 0 && std::fegetround() == round;
  std::fesetround(FE_TONEAREST);
  return ok;
}

// The argument reaches memory as an integer: a float that passes through an
// x87 register on its way there (as a function's result or a copy may) is
// already quiet, and its widening would no longer raise FE_INVALID.
union ArgumentBits {
  std::uint32_t bits;
  float value;
};

// `enter_state` sets errno and the FP state; it runs last before the call.
template <class Enter>
Outcome reference(int n, std::uint32_t xbits, Enter enter_state) {
  volatile int vn = n;
  volatile ArgumentBits vx;
  vx.bits = xbits;
  volatile double r;
  enter_state();
  r = ::yn(vn, static_cast<double>(vx.value));
  return leave(r);
}

// besyn_ is opaque here, so its arguments need no volatile.
template <class Enter>
Outcome library(int n, std::uint32_t xbits, Enter enter_state) {
  const int vn = n;
  ArgumentBits vx;
  vx.bits = xbits;
  volatile double r;
  enter_state();
  r = besyn_(&vn, &vx.value);
  return leave(r);
}

}  // namespace besyn_diff

#endif  // BESYN_DIFFERENTIAL_H
