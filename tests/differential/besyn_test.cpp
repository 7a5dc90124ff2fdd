// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// besyn_ against the platform's own yn: same result bits, same errno and
// same floating-point exception flags, for every class of argument and in
// every rounding mode, which the call leaves as it found it; with traps
// enabled, the same traps; and the arguments only read, and each thread's
// calls its own.
#include "differential.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cfenv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <math.h>
#include <ostream>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using besyn_diff::bits_of;
using besyn_diff::float_of;
using besyn_diff::Outcome;

// The state a call starts from: errno, the raised FP flags and the rounding
// mode.
struct Ambient {
  int err;
  int flags;
  int round;
};

Outcome reference(int n, std::uint32_t xbits, const Ambient &a) {
  return besyn_diff::reference(n, xbits, [&] { besyn_diff::enter(a.err, a.flags, a.round); });
}
Outcome library(int n, std::uint32_t xbits, const Ambient &a) {
  return besyn_diff::library(n, xbits, [&] { besyn_diff::enter(a.err, a.flags, a.round); });
}

std::string describe(int n, std::uint32_t xbits, const Ambient &a) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "n=%d x=0x%08x errno_before=%d flags_before=%#x round=%#x", n,
                static_cast<unsigned>(xbits), a.err, a.flags, static_cast<unsigned>(a.round));
  return buf;
}

// Clean entry, and an entry with errno set to a value yn never assigns and
// every flag already raised: a library that clears or sets either fails one.
const Ambient kAmbients[] = {{0, 0, FE_TONEAREST}, {EILSEQ, FE_ALL_EXCEPT, FE_TONEAREST}};

// The four IEEE rounding modes, each where this target's <fenv.h> defines
// it. The macros' values are the target's own bit patterns, negative on
// SPARC (glibc's FE_UPWARD and FE_DOWNWARD), so no value can mean "absent".
struct RoundingMode {
  const char *name;
  bool defined;
  int value;
};
const RoundingMode kRoundingModes[] = {
    {"ToNearest", true, FE_TONEAREST},
#ifdef FE_UPWARD
    {"Upward", true, FE_UPWARD},
#else
    {"Upward", false, 0},
#endif
#ifdef FE_DOWNWARD
    {"Downward", true, FE_DOWNWARD},
#else
    {"Downward", false, 0},
#endif
#ifdef FE_TOWARDZERO
    {"TowardZero", true, FE_TOWARDZERO},
#else
    {"TowardZero", false, 0},
#endif
};
void PrintTo(const RoundingMode &m, std::ostream *os) { *os << m.name; }

// One of each class of single-precision argument, both signs.
const std::uint32_t kClassArgs[] = {
    0x00000000, 0x80000000,              // +0, -0
    0x00000001, 0x00000002, 0x00012345,  // smallest and small subnormals
    0x00400000, 0x007fffff,              // mid and largest subnormal
    0x80000001, 0x807fffff,              // negative subnormals
    0x00800000, 0x00800001,              // smallest normals
    0x3dcccccd,                          // 0.1f: not the double nearest 0.1
    0x3f800000, 0x40000000, 0x40490fdb,  // 1, 2, pi
    0x3f000000, 0x3a83126f,              // 0.5, 0.001
    0x4019f884, 0x410cb8f4,              // near zeros of Y_0 and Y_1
    0x42c80000, 0x461c4000, 0x4e6e6b28,  // 100, 1e4, 1e9
    0x5a0e1bca, 0x7e967699,              // 1e16, 1e38
    0x7f7ffffe, 0x7f7fffff,              // the largest values
    0xbf800000, 0xc2c80000, 0xff7fffff,  // negative normals
    0x7f800000, 0xff800000,              // +inf, -inf
    0x7fc00000, 0xffc00000, 0x7fc12345,  // quiet NaNs, with payload
    0x7f800001, 0x7fa00000, 0xff800001,  // signalling NaNs
    0x7fbfffff, 0xffbfffff,
};

// The flags fetestexcept reports after feraiseexcept raised all of them.
// Under qemu-m68k it reports none, so there is nothing to compare: the
// differential then compares bits and errno, and FlagsAreCompared says so.
int visible_flags() {
  static const int visible = [] {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_ALL_EXCEPT);
    const int seen = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    return seen;
  }();
  return visible;
}

// The differential runs once in each rounding mode, against yn in the same
// mode: yn's results differ between modes (for orders 0 and 1, near
// overflow and elsewhere), so a library that switches to round-to-nearest
// around the call fails, and one that leaves another mode behind than yn
// does fails the check of the mode after the call. A mode this target
// cannot set is reported as skipped.
class Differential : public ::testing::TestWithParam<RoundingMode> {
 protected:
  void SetUp() override {
    const RoundingMode &m = GetParam();
    if (!m.defined)
      GTEST_SKIP() << "FE_" << m.name << " is not defined on this target: "
                   << "no comparison in this rounding mode runs";
    if (!besyn_diff::rounding_mode_settable(m.value))
      GTEST_SKIP() << "this target cannot set rounding mode " << m.name
                   << " (fesetround fails): no comparison in it runs";
  }
  void TearDown() override { std::fesetround(FE_TONEAREST); }

  void expect_same(int n, std::uint32_t xbits) {
    for (const Ambient &state : kAmbients) {
      const Ambient a{state.err, state.flags, GetParam().value};
      const Outcome want = reference(n, xbits, a);
      const Outcome got = library(n, xbits, a);
      EXPECT_EQ(got.bits, want.bits) << describe(n, xbits, a);
      EXPECT_EQ(got.err, want.err) << describe(n, xbits, a);
      if (visible_flags() != 0) EXPECT_EQ(got.flags, want.flags) << describe(n, xbits, a);
      // yn itself may leave another mode (under qemu-m68k, for orders other
      // than 0, it returns in round-to-nearest); besyn_ leaves what yn leaves.
      EXPECT_EQ(got.round, want.round)
          << "the call left another rounding mode than yn does: " << describe(n, xbits, a);
      ++calls_;
      if (want.round != a.round) ++mode_changed_by_yn_;
    }
  }

 private:
  int calls_ = 0;
  int mode_changed_by_yn_ = 0;

 public:
  ~Differential() override {
    if (mode_changed_by_yn_ > 0)
      std::printf("note: yn itself changed the rounding mode %s in %d of %d calls\n",
                  GetParam().name, mode_changed_by_yn_, calls_);
  }
};

// Whether the flag comparisons above mean anything here. Skipped, with the
// reason, where fetestexcept shows no flag at all (qemu-m68k), or where
// arithmetic raises none and only the flags yn raises through <fenv.h>
// take part (soft float: armel).
TEST(Differential, FlagsAreCompared) {
  if (visible_flags() == 0)
    GTEST_SKIP() << "fetestexcept reports none of the flags feraiseexcept raised: the "
                    "differential and thread tests compared result bits and errno only";
  EXPECT_EQ(visible_flags(), FE_ALL_EXCEPT)
      << "fetestexcept shows only some of the flags feraiseexcept raised";
  volatile double zero = 0.0, one = 1.0;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile double quotient = one / zero;
  const int raised = std::fetestexcept(FE_DIVBYZERO);
  std::feclearexcept(FE_ALL_EXCEPT);
  ASSERT_EQ(bits_of(static_cast<double>(quotient)), 0x7ff0000000000000u);
  if (raised == 0)
    GTEST_SKIP() << "1.0 / 0.0 raises no FE_DIVBYZERO (soft float): the flag comparisons "
                    "saw only the flags that yn raises through <fenv.h>, none of its "
                    "arithmetic's";
}

// Orders whose recurrence is short enough for every argument.
const int kOrders[] = {0,  1,  -1,  2,  -2,   3,   -3,   5,    -5,   8,
                       -9, 17, -30, 64, -101, 200, -250, 1000, -1001};

TEST_P(Differential, EveryClassOfArgument) {
  for (int n : kOrders)
    for (std::uint32_t x : kClassArgs) expect_same(n, x);
}

// A stride through all 2^32 patterns (odd, so every exponent and both signs
// come up), for the same orders.
TEST_P(Differential, SweepOfBitPatterns) {
  for (int n : kOrders) {
    std::uint32_t x = 0x12345678u;
    for (int i = 0; i < 4000; ++i, x += 0x9e3779b1u) expect_same(n, x);
  }
}

// glibc's yn costs O(n) for arguments that do not overflow early, so the
// huge orders meet only a few arguments, each of which ends the recurrence
// at once or by overflowing within a few hundred steps. INT_MIN cannot be
// negated: depending on the target glibc gives the value for order 1 or 2,
// or runs the recurrence up to 2^31 steps; besyn_ must pass on each.
TEST_P(Differential, OrdersOfHugeMagnitude) {
  const int orders[] = {INT_MIN, INT_MIN + 1, INT_MAX, 100000, -100000};
  const std::uint32_t args[] = {0x00000000, 0x80000000, 0x00000001, 0x3dcccccd, 0x3f800000,
                                0xbf800000, 0x7f800000, 0xff800000, 0x7fc00000, 0x7f800001};
  for (int n : orders)
    for (std::uint32_t x : args) expect_same(n, x);
}

INSTANTIATE_TEST_SUITE_P(RoundingModes, Differential, ::testing::ValuesIn(kRoundingModes),
                         [](const ::testing::TestParamInfo<RoundingMode> &info) {
                           return std::string(info.param.name);
                         });

// A wrong widening that goes through decimal text (%.9g, strtod) or picks
// the double nearest the printed value gives 0.1 a different double; this
// pins the argument yn actually sees.
TEST(Widening, ReachesYnAsTheEqualDouble) {
  const float tenth = float_of(0x3dcccccd);
  ASSERT_NE(static_cast<double>(tenth), 0.1);
  const int n = 0;
  volatile double exact = static_cast<double>(tenth);
  volatile double nearest = 0.1;
  volatile double got = besyn_(&n, &tenth);
  volatile double want = ::yn(n, exact);
  volatile double other = ::yn(n, nearest);
  EXPECT_EQ(bits_of(static_cast<double>(got)), bits_of(static_cast<double>(want)));
  EXPECT_NE(bits_of(static_cast<double>(got)), bits_of(static_cast<double>(other)));
}

// Y_n(x) is rarely a single-precision number: the caller must get the double.
TEST(Result, KeepsDoublePrecision) {
  int wider = 0;
  for (std::uint32_t x : {0x3f800000u, 0x40490fdbu, 0x3dcccccdu, 0x42c80000u}) {
    const int n = 3;
    const float vx = float_of(x);
    volatile double r = besyn_(&n, &vx);
    const double stored = r;
    // Stored as a float, so that x87 excess precision cannot skip the
    // rounding to single.
    volatile float narrowed = static_cast<float>(stored);
    if (static_cast<double>(narrowed) != stored) ++wider;
  }
  EXPECT_EQ(wider, 4);
}

// Arguments on a page mapped read-only: a write through either address
// faults, and both still hold their values afterwards.
TEST(Arguments, AreOnlyRead) {
  const long page = sysconf(_SC_PAGESIZE);
  void *p = mmap(nullptr, static_cast<size_t>(page), PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(p, MAP_FAILED);
  struct Args {
    int n;
    float x;
  };
  Args *args = static_cast<Args *>(p);
  args->n = -7;
  args->x = float_of(0x40490fdb);
  ASSERT_EQ(mprotect(p, static_cast<size_t>(page), PROT_READ), 0);
  const double r = besyn_(&args->n, &args->x);
  EXPECT_EQ(args->n, -7);
  EXPECT_EQ(bits_of(args->x), 0x40490fdbu);
  EXPECT_EQ(bits_of(r), reference(-7, 0x40490fdb, kAmbients[0]).bits);
  munmap(p, static_cast<size_t>(page));
}

// Threads calling at once, each with its own order and arguments, each see
// only their own results and their own errno. A library that passes x, n or
// the result through storage shared between calls hands some thread another
// thread's value whenever a second call gets in between: the arguments are
// mostly ones yn returns for at once, so calls follow each other closely
// and the time between them is mostly the library's own; every thread's
// outcome differs from every other's, and all threads start together.
// (Storage written and read back at once, with nothing in between, is
// rarely seen by threads: the processor forwards a thread's own store to
// its load. check_no_state.sh finds any such storage in the objects.)
// Run on its own, as CTest runs every test, the process's first call of
// besyn_ comes from a thread other than main: on MIPS that is what breaks
// when the profiler hook is bound lazily.
TEST(Concurrency, ThreadsGetTheirOwnResults) {
  constexpr int kRounds = 250000;
  struct Work {
    int n;
    std::uint32_t x;
    Outcome want;
    int mismatches = 0;
  };
  // NaNs with distinct payloads, of both signs (yn returns the payload where
  // the FPU keeps it: not on MIPS, whose legacy NaNs come back as the one
  // default NaN); +0 and -0 with an even and an odd negative order (-inf and
  // +inf, ERANGE); +inf with an even order and with -1 (+0 and -0); x < 0
  // (NaN, EDOM); and two ordinary arguments, for a library that shares
  // storage only where yn has work to do. A case whose outcome is that of
  // an earlier one is left out, since a mix-up between the two would pass.
  const struct {
    int n;
    std::uint32_t x;
  } cases[] = {{0, 0x7fc00001}, {-9, 0xffc00002}, {2, 0x7fc00003}, {-3, 0xffc00004},
               {4, 0x00000000}, {-5, 0x80000000}, {6, 0x7f800000}, {-1, 0x7f800000},
               {8, 0xbf800000}, {1, 0x3f800000},  {-2, 0x40490fdb}};
  std::vector<Work> work;
  for (const auto &c : cases) {
    const Outcome want = reference(c.n, c.x, kAmbients[0]);
    bool told_apart = true;
    for (const Work &w : work) told_apart = told_apart && w.want != want;
    if (told_apart) work.push_back({c.n, c.x, want});
  }
  // Payloads aside, the zeros, infinities, the negative and the ordinary
  // arguments differ on every target.
  ASSERT_GE(work.size(), 8u);
  if (work.size() < sizeof cases / sizeof cases[0])
    std::printf("note: %zu of %zu cases have outcomes of their own here; %zu threads run\n",
                work.size(), sizeof cases / sizeof cases[0], work.size());
  std::atomic<int> waiting{static_cast<int>(work.size())};
  std::vector<std::thread> threads;
  for (Work &w : work)
    threads.emplace_back([&w, &waiting] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      for (int i = 0; i < kRounds; ++i)
        if (library(w.n, w.x, kAmbients[0]) != w.want) ++w.mismatches;
    });
  for (std::thread &t : threads) t.join();
  for (const Work &w : work) EXPECT_EQ(w.mismatches, 0) << describe(w.n, w.x, kAmbients[0]);
}

// With floating-point traps enabled, besyn_ traps exactly where yn traps:
// for each exception this target can trap, each argument below runs in a
// child process of its own, once through yn and once through besyn_, and
// the SIGFPE that stops it (or not) is compared. Where yn traps in its own
// code, besyn_ must trap at the very same instruction (a child shares its
// parent's address space layout, so the addresses compare): a library that
// runs yn with traps masked (feholdexcept) and raises its flags afterwards
// (feupdateenv) traps later, elsewhere. Where the widening of a signalling
// NaN traps, it must be besyn_'s own. Where no trap comes, the traps are
// still enabled after the call.
#ifdef __GLIBC__
int trap_report_fd = -1;

struct TrapReport {
  int code;
  std::uintptr_t addr;
};

extern "C" void report_trap(int, siginfo_t *info, void *) {
  const TrapReport r{info->si_code, reinterpret_cast<std::uintptr_t>(info->si_addr)};
  if (write(trap_report_fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(4);
  _exit(3);
}

struct TrapOutcome {
  enum Kind { kNone, kTrapped, kTrapsChanged, kCannotEnable, kBroken } kind;
  TrapReport report;
};
const char *name_of(TrapOutcome::Kind k) {
  static const char *const names[] = {"no trap", "trapped", "traps changed by the call",
                                      "feenableexcept failed", "child died otherwise"};
  return names[k];
}

// Runs `call` in a child with exactly `excepts` trapping.
template <class Call>
TrapOutcome run_trapping(int excepts, Call call) {
  int fds[2];
  if (pipe(fds) != 0) return {TrapOutcome::kBroken, {}};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    trap_report_fd = fds[1];
    struct sigaction sa = {};
    sa.sa_sigaction = report_trap;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGFPE, &sa, nullptr);
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
    if (feenableexcept(excepts) == -1 || fegetexcept() != excepts) _exit(2);
    call();
    _exit(fegetexcept() == excepts ? 0 : 1);
  }
  close(fds[1]);
  TrapOutcome out{TrapOutcome::kBroken, {}};
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    switch (WEXITSTATUS(status)) {
      case 0: out.kind = TrapOutcome::kNone; break;
      case 1: out.kind = TrapOutcome::kTrapsChanged; break;
      case 2: out.kind = TrapOutcome::kCannotEnable; break;
      case 3:
        if (read(fds[0], &out.report, sizeof out.report) == static_cast<ssize_t>(sizeof out.report))
          out.kind = TrapOutcome::kTrapped;
        break;
    }
  }
  close(fds[0]);
  return out;
}

const struct {
  int except;
  const char *name;
} kTrappable[] = {{FE_DIVBYZERO, "FE_DIVBYZERO"},
                  {FE_INVALID, "FE_INVALID"},
                  {FE_OVERFLOW, "FE_OVERFLOW"},
                  {FE_UNDERFLOW, "FE_UNDERFLOW"},
                  {FE_INEXACT, "FE_INEXACT"}};

const void *object_of(const void *addr) {
  Dl_info info;
  return dladdr(addr, &info) != 0 ? info.dli_fbase : nullptr;
}
#endif

TEST(Traps, WhereYnTraps) {
#ifndef __GLIBC__
  GTEST_SKIP() << "feenableexcept is glibc's: no trap is enabled here";
#else
  // Each argument and the exceptions yn raises for it, which trap where
  // yn's arithmetic traps (Alpha's glibc raises FE_INEXACT without). The
  // NaNs are this target's own (MIPS's legacy ones signal with the quiet
  // bit set), copied as bytes: an x87 load would quiet the signalling one.
  static const float nans[2] = {std::numeric_limits<float>::signaling_NaN(),
                                std::numeric_limits<float>::quiet_NaN()};
  std::uint32_t signalling_nan, quiet_nan;
  std::memcpy(&signalling_nan, &nans[0], sizeof signalling_nan);
  std::memcpy(&quiet_nan, &nans[1], sizeof quiet_nan);
  const struct {
    int n;
    std::uint32_t x;
    int raises;  // 0: none
  } cases[] = {
      {0, 0x00000000, FE_DIVBYZERO},                // +0: -inf
      {-3, 0x80000000, FE_DIVBYZERO},               // -0, odd negative order: +inf
      {0, 0xbf800000, FE_INVALID},                  // x < 0: NaN
      {2, 0xff800000, FE_INVALID},                  // -inf: NaN
      {300, 0x2edbe6ff, FE_OVERFLOW | FE_INEXACT},  // 1e-10: -inf
      {2, 0x3fc00000, FE_INEXACT},                  // 1.5: an ordinary value
      {-7, 0x40490fdb, FE_INEXACT},                 // pi, a negative order
      {1, 0x00000001, 0},                           // 2^-149: finite, and no flag
      {0, signalling_nan, FE_INVALID},              // in the widening, or in yn
      {0, quiet_nan, 0},                            // nothing
      {2, 0x7f800000, 0},                           // +inf: +0, nothing
  };
  // Where the reference's own code is: a signalling NaN traps there, in its
  // widening, where the widening signals (not on POWER, where yn does).
  const void *const test_object = object_of(reinterpret_cast<const void *>(&name_of));
  std::string cannot, untrapped;
  int trappable = 0, trapped = 0;
  for (const auto &t : kTrappable) {
    // Whether this target traps at all: feraiseexcept of the exception.
    const TrapOutcome probe = run_trapping(t.except, [&] { std::feraiseexcept(t.except); });
    if (probe.kind != TrapOutcome::kTrapped) {
      cannot += std::string(" ") + t.name +
                (probe.kind == TrapOutcome::kCannotEnable ? " (feenableexcept fails)"
                                                          : " (enabled, but raising it traps not)");
      continue;
    }
    ++trappable;
    for (const auto &c : cases) {
      const std::string what =
          std::string(t.name) + " trapping: " + describe(c.n, c.x, kAmbients[0]);
      const auto enter = [] {};
      const TrapOutcome want =
          run_trapping(t.except, [&] { besyn_diff::reference(c.n, c.x, enter); });
      const TrapOutcome got = run_trapping(t.except, [&] { besyn_diff::library(c.n, c.x, enter); });
      ASSERT_NE(want.kind, TrapOutcome::kBroken) << what;
      ASSERT_NE(got.kind, TrapOutcome::kBroken) << what;
      EXPECT_STREQ(name_of(got.kind), name_of(want.kind)) << what;
      if (want.kind == TrapOutcome::kTrapped)
        ++trapped;
      else if (c.raises & t.except)
        untrapped += "\n  yn raises, but traps not: " + what;
      if (got.kind != TrapOutcome::kTrapped || want.kind != TrapOutcome::kTrapped) continue;
      EXPECT_EQ(got.report.code, want.report.code) << "si_code, " << what;
      const void *at = reinterpret_cast<const void *>(got.report.addr);
      const void *yn_at = reinterpret_cast<const void *>(want.report.addr);
      if (object_of(yn_at) == test_object)
        EXPECT_EQ(object_of(at), object_of(reinterpret_cast<const void *>(&besyn_)))
            << "the widening trapped outside besyn_'s object, " << what;
      else
        EXPECT_EQ(at, yn_at) << "trapped elsewhere than yn, " << what;
    }
  }
  if (trappable == 0) GTEST_SKIP() << "no exception traps on this target (or emulator):" << cannot;
  if (!cannot.empty())
    std::printf("note: not compared, as these do not trap here:%s\n", cannot.c_str());
  if (!untrapped.empty()) std::printf("note:%s\n", untrapped.c_str());
  // Each of these has yn trap for a trappable exception on every target.
  EXPECT_GT(trapped, 0) << "yn trapped nowhere: nothing was compared";
#endif
}

}  // namespace
