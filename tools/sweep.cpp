// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// besyn_ against the platform's yn for every single-precision bit pattern
// (or every STRIDE-th), for each order given: result bits, errno and FP
// flags, from a clean state and from errno set with every flag raised. The
// patterns are split across threads in chunks; a progress line with an ETA
// goes to stderr. Exits 1 on any difference, listing the first few.
//
// usage: besyn_sweep [--stride S] [--threads T] ORDER...
//   S odd (the default 1 is every pattern) reaches every sign and exponent.
#include "differential.h"

#include <atomic>
#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <math.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using besyn_diff::Outcome;

// The state a call starts from: errno and a whole FP environment, captured
// once per thread (fesetenv is much cheaper than clearing and raising flags
// for each of the 2^33 calls).
struct Ambient {
  int err;
  int flags;
  std::fenv_t env;
};

Ambient make_ambient(int err, int flags) {
  Ambient a{err, flags, {}};
  besyn_diff::enter(err, flags);
  std::fegetenv(&a.env);
  return a;
}

void enter(const Ambient &a) {
  std::fesetenv(&a.env);
  errno = a.err;
}

Outcome reference(int n, std::uint32_t xbits, const Ambient &a) {
  return besyn_diff::reference(n, xbits, [&] { enter(a); });
}
Outcome library(int n, std::uint32_t xbits, const Ambient &a) {
  return besyn_diff::library(n, xbits, [&] { enter(a); });
}

constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr std::uint64_t kChunk = std::uint64_t{1} << 16;  // indexes per claim
constexpr int kShown = 10;

struct Sweep {
  int n;
  std::uint64_t stride;
  std::uint64_t count;  // patterns checked: ceil(2^32 / stride)
  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> mismatches{0};
  std::mutex shown_lock;
  std::vector<std::string> shown;
};

void report(Sweep &s, std::uint32_t xbits, const Ambient &a, const Outcome &got,
            const Outcome &want) {
  if (s.mismatches.fetch_add(1) >= kShown) return;
  char line[256];
  std::snprintf(line, sizeof line,
                "n=%d x=0x%08x errno_before=%d flags_before=%#x: besyn_ %016llx errno=%d "
                "flags=%#x, yn %016llx errno=%d flags=%#x",
                s.n, static_cast<unsigned>(xbits), a.err, a.flags,
                static_cast<unsigned long long>(got.bits), got.err, got.flags,
                static_cast<unsigned long long>(want.bits), want.err, want.flags);
  std::lock_guard<std::mutex> hold(s.shown_lock);
  s.shown.emplace_back(line);
}

void work(Sweep &s) {
  // yn never assigns EILSEQ, so a forwarder that sets or clears errno, or
  // that raises or clears a flag, fails one of the two.
  const Ambient ambients[] = {make_ambient(0, 0), make_ambient(EILSEQ, FE_ALL_EXCEPT)};
  for (;;) {
    const std::uint64_t begin = s.next.fetch_add(kChunk);
    if (begin >= s.count) return;
    const std::uint64_t end = begin + kChunk < s.count ? begin + kChunk : s.count;
    for (std::uint64_t i = begin; i < end; ++i) {
      const auto xbits = static_cast<std::uint32_t>(i * s.stride);
      for (const auto &a : ambients) {
        const Outcome want = reference(s.n, xbits, a);
        const Outcome got = library(s.n, xbits, a);
        if (got != want) report(s, xbits, a, got, want);
      }
    }
    s.done.fetch_add(end - begin);
  }
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// On a terminal the line is rewritten in place; in a log, one every 10 s.
void progress(Sweep &s, std::chrono::steady_clock::time_point t0, bool tty) {
  const double t = seconds_since(t0);
  const double frac = static_cast<double>(s.done.load()) / static_cast<double>(s.count);
  char eta[32] = "?";
  if (frac > 0) std::snprintf(eta, sizeof eta, "%.0f s", t / frac - t);
  std::fprintf(stderr,
               "%sn=%d: %5.1f%% of %llu patterns, %.0f s elapsed, ETA %s, %llu mismatches%s",
               tty ? "\r" : "", s.n, 100 * frac, static_cast<unsigned long long>(s.count), t, eta,
               static_cast<unsigned long long>(s.mismatches.load()), tty ? "   " : "\n");
}

int usage(const char *argv0) {
  std::fprintf(stderr, "usage: %s [--stride S] [--threads T] ORDER...\n", argv0);
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::uint64_t stride = 1;
  unsigned threads = std::thread::hardware_concurrency();
  std::vector<int> orders;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--stride" || a == "--threads") && i + 1 < argc) {
      const unsigned long long v = std::strtoull(argv[++i], nullptr, 0);
      if (v == 0) return usage(argv[0]);
      if (a == "--stride")
        stride = v;
      else
        threads = static_cast<unsigned>(v);
    } else {
      char *end;
      errno = 0;
      const long n = std::strtol(argv[i], &end, 0);
      if (*end != '\0' || end == argv[i] || errno != 0 || n < INT32_MIN || n > INT32_MAX)
        return usage(argv[0]);
      orders.push_back(static_cast<int>(n));
    }
  }
  if (orders.empty() || stride >= kPatterns) return usage(argv[0]);
  if (threads == 0) threads = 1;
  const bool tty = isatty(STDERR_FILENO);

  std::uint64_t failed = 0;
  for (int n : orders) {
    Sweep s;
    s.n = n;
    s.stride = stride;
    s.count = (kPatterns + stride - 1) / stride;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, std::ref(s));
    auto last = t0;
    while (s.done.load() < s.count) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (std::chrono::steady_clock::now() - last >= std::chrono::seconds(tty ? 1 : 10)) {
        progress(s, t0, tty);
        last = std::chrono::steady_clock::now();
      }
    }
    for (std::thread &t : pool) t.join();
    if (tty) std::fputc('\n', stderr);
    for (const std::string &line : s.shown) std::printf("MISMATCH %s\n", line.c_str());
    std::printf("n=%d: %llu patterns (stride %llu) on %u threads, %llu mismatches, %.1f s\n", n,
                static_cast<unsigned long long>(s.count), static_cast<unsigned long long>(stride),
                threads, static_cast<unsigned long long>(s.mismatches.load()), seconds_since(t0));
    std::fflush(stdout);
    failed += s.mismatches.load();
  }
  return failed == 0 ? 0 : 1;
}
