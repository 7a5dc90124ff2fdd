// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// How far the values besyn_ delivers (the platform's yn at the widened
// argument) are from Y_n(x), measured against MPFR's correctly rounded
// mpfr_yn at 160 bits, in ulps of the double result. Writes a Markdown
// report (max and median per order and band of x, the worst case per
// order, and the error next to the first zeros of Y_n) and a data file of
// the largest error per quarter octave of x for the plot.
//
// usage: besyn_accuracy [--samples K] [--threads T] REPORT.md PLOT.dat
#include "differential.h"

#include <gnu/libc-version.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr mpfr_prec_t kPrec = 160;

const int kOrders[] = {0, 1, 2, 3, 5, 10, 20, 50, 100};
// Bands of x by powers of two; their edges are single-precision values.
const int kEdges[] = {-20, -4, 0, 2, 4, 6, 8, 12, 20, 30};
constexpr int kBands = sizeof kEdges / sizeof kEdges[0] - 1;

using besyn_diff::bits_of;
using besyn_diff::float_of;

// The signed error of besyn_(n, x) in ulps of the double nearest Y_n(x);
// NaN when both overflow (the result is a correct infinity, not an error).
struct Sample {
  float x;
  double got;
  double ref;  // Y_n(x) rounded to double
  double ulps;
};

class Reference {
 public:
  Reference() { mpfr_inits2(kPrec, y_, d_, nullptr); }
  ~Reference() { mpfr_clears(y_, d_, nullptr); }
  Reference(const Reference &) = delete;
  Reference &operator=(const Reference &) = delete;

  Sample at(int n, float x) {
    Sample s{x, besyn_(&n, &x), 0, 0};
    mpfr_yn(y_, n, mpfr_ptr_of(x), MPFR_RNDN);
    s.ref = mpfr_get_d(y_, MPFR_RNDN);
    const bool ref_overflows = std::isinf(s.ref);
    if (std::isinf(s.got) || ref_overflows) {
      s.ulps = (ref_overflows && s.got == s.ref) ? NAN : INFINITY;
      return s;
    }
    // ulp of a double in [2^(e-1), 2^e) is 2^(e-53); subnormals share 2^-1074.
    const long e = std::max<long>(mpfr_get_exp(y_), -1021);
    mpfr_sub_d(d_, y_, s.got, MPFR_RNDN);
    mpfr_neg(d_, d_, MPFR_RNDN);
    mpfr_mul_2si(d_, d_, 53 - e, MPFR_RNDN);
    s.ulps = mpfr_get_d(d_, MPFR_RNDN);
    return s;
  }

  // The sign of Y_n(x), exactly (for locating zeros).
  int sign(int n, double x) {
    mpfr_set_d(d_, x, MPFR_RNDN);
    mpfr_yn(y_, n, d_, MPFR_RNDN);
    return mpfr_sgn(y_);
  }

 private:
  mpfr_ptr mpfr_ptr_of(float x) {
    mpfr_set_flt(d_, x, MPFR_RNDN);  // exact: kPrec > 24
    return d_;
  }
  mpfr_t y_, d_;
};

struct BandStats {
  int samples = 0;
  int overflows = 0;  // both sides a correct infinity; left out of the figures
  double max = 0, median = 0;
  Sample worst{};
};

BandStats summarize(std::vector<Sample> &samples) {
  BandStats b;
  std::vector<double> errs;
  for (const Sample &s : samples) {
    if (std::isnan(s.ulps)) {
      ++b.overflows;
      continue;
    }
    errs.push_back(std::fabs(s.ulps));
    if (std::fabs(s.ulps) >= b.max) {
      b.max = std::fabs(s.ulps);
      b.worst = s;
    }
  }
  b.samples = static_cast<int>(errs.size());
  if (!errs.empty()) {
    std::nth_element(errs.begin(), errs.begin() + errs.size() / 2, errs.end());
    b.median = errs[errs.size() / 2];
  }
  return b;
}

// Every K-th-part of the bit patterns of [2^lo, 2^hi): log-uniform in x.
std::vector<float> band_points(int lo, int hi, int k) {
  const std::uint32_t a = bits_of(std::ldexp(1.0f, lo)), b = bits_of(std::ldexp(1.0f, hi));
  std::vector<float> xs;
  for (int i = 0; i < k; ++i)
    xs.push_back(
        float_of(a + static_cast<std::uint32_t>((static_cast<std::uint64_t>(b - a) * i) / k)));
  return xs;
}

// The first zeros of Y_n: a sign change of glibc's yn on a grid, refined by
// bisection on MPFR's exact sign to the double nearest the zero.
std::vector<double> first_zeros(Reference &ref, int n, int count) {
  std::vector<double> zeros;
  double step = 1.0 / 64, x = step;
  double prev = ::yn(n, x);
  while (static_cast<int>(zeros.size()) < count) {
    const double next_x = x + step, next = ::yn(n, next_x);
    if (std::isfinite(prev) && std::signbit(prev) != std::signbit(next)) {
      double lo = x, hi = next_x;
      const int slo = ref.sign(n, lo);
      for (int i = 0; i < 80 && std::nextafter(lo, hi) < hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        (ref.sign(n, mid) == slo ? lo : hi) = mid;
      }
      zeros.push_back(hi);
    }
    x = next_x;
    prev = next;
  }
  return zeros;
}

std::string fmt_ulps(double u) {
  char buf[32];
  if (std::isinf(u)) return "inf";
  if (u >= 1e6)
    std::snprintf(buf, sizeof buf, "%.2e", u);
  else if (u >= 100)
    std::snprintf(buf, sizeof buf, "%.0f", u);
  else
    std::snprintf(buf, sizeof buf, "%.2f", u);
  return buf;
}

std::string band_name(int b) {
  auto edge = [](int e) {
    char buf[16];
    if (e >= -4 && e <= 12)
      std::snprintf(buf, sizeof buf, "%g", std::ldexp(1.0, e));
    else
      std::snprintf(buf, sizeof buf, "2^%d", e);
    return std::string(buf);
  };
  return "[" + edge(kEdges[b]) + ", " + edge(kEdges[b + 1]) + ")";
}

int usage(const char *argv0) {
  std::fprintf(stderr, "usage: %s [--samples K] [--threads T] REPORT.md PLOT.dat\n", argv0);
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  int k = 4096;
  unsigned threads = std::thread::hardware_concurrency();
  std::vector<const char *> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc)
      k = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
      threads = static_cast<unsigned>(std::atoi(argv[++i]));
    else
      files.push_back(argv[i]);
  }
  if (files.size() != 2 || k < 1) return usage(argv[0]);
  // MPFR keeps its caches per thread only when built thread-safe.
  if (threads == 0 || !mpfr_buildopt_tls_p()) threads = 1;

  constexpr int kOrderCount = sizeof kOrders / sizeof kOrders[0];
  // Tasks of 64 arguments each: MPFR's cost varies a lot with n and x.
  constexpr int kTask = 64;
  const int tasks_per_band = (k + kTask - 1) / kTask;
  std::vector<std::vector<float>> points(kBands);
  for (int b = 0; b < kBands; ++b) points[b] = band_points(kEdges[b], kEdges[b + 1], k);
  std::vector<std::vector<Sample>> samples(kOrderCount * kBands, std::vector<Sample>(k));
  std::atomic<int> next{0};
  auto worker = [&] {
    Reference ref;
    for (int task; (task = next.fetch_add(1)) < kOrderCount * kBands * tasks_per_band;) {
      const int ob = task / tasks_per_band, first = task % tasks_per_band * kTask;
      const int n = kOrders[ob / kBands], b = ob % kBands;
      for (int i = first; i < std::min(first + kTask, k); ++i)
        samples[ob][i] = ref.at(n, points[b][i]);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread &t : pool) t.join();

  FILE *md = std::fopen(files[0], "w");
  FILE *dat = std::fopen(files[1], "w");
  if (!md || !dat) {
    std::perror("besyn_accuracy: cannot write the report");
    return 1;
  }

  std::fprintf(md,
               "# Accuracy of besyn_: the platform's yn at single-precision arguments\n\n"
               "besyn_ returns `yn(n, (double)x)` unchanged; these figures are the platform's. "
               "Error in ulps of the double nearest Y_n(x), against MPFR %s `mpfr_yn` at %d bits; "
               "glibc %s. %d arguments per band, evenly spaced in bit pattern (log-uniform in x). "
               "Cells: largest | median error. Arguments where both the result and Y_n(x) "
               "overflow to infinity are left out (the result is correct there).\n\n"
               "Generated by `cmake --build --preset measure --target accuracy_report`.\n\n",
               mpfr_get_version(), static_cast<int>(kPrec), gnu_get_libc_version(), k);

  std::fprintf(md, "| x | ");
  for (int n : kOrders) std::fprintf(md, "n = %d | ", n);
  std::fprintf(md, "\n|---|");
  for (int i = 0; i < kOrderCount; ++i) std::fprintf(md, "---|");
  std::fprintf(md, "\n");
  std::vector<BandStats> stats(samples.size());
  for (std::size_t t = 0; t < samples.size(); ++t) stats[t] = summarize(samples[t]);
  for (int b = 0; b < kBands; ++b) {
    std::fprintf(md, "| %s | ", band_name(b).c_str());
    for (int o = 0; o < kOrderCount; ++o) {
      const BandStats &s = stats[o * kBands + b];
      if (s.samples == 0)
        std::fprintf(md, "overflow | ");
      else
        std::fprintf(md, "%s \\| %s | ", fmt_ulps(s.max).c_str(), fmt_ulps(s.median).c_str());
    }
    std::fprintf(md, "\n");
  }

  std::fprintf(md,
               "\n## Worst case found per order\n\n"
               "| n | x | x (bits) | besyn_ | Y_n(x) | error (ulps) |\n"
               "|---|---|---|---|---|---|\n");
  for (int o = 0; o < kOrderCount; ++o) {
    const BandStats *w = nullptr;
    for (int b = 0; b < kBands; ++b)
      if (stats[o * kBands + b].samples && (!w || stats[o * kBands + b].max > w->max))
        w = &stats[o * kBands + b];
    if (!w) continue;
    std::fprintf(md, "| %d | %.9g | 0x%08x | %.17g | %.17g | %s |\n", kOrders[o],
                 static_cast<double>(w->worst.x), static_cast<unsigned>(bits_of(w->worst.x)),
                 w->worst.got, w->worst.ref, fmt_ulps(std::fabs(w->worst.ulps)).c_str());
  }

  // Near a zero of Y_n the value is tiny while yn's error stays near the
  // size of its terms, so the error in ulps of the result grows without
  // bound: the floats within 8 float-ulps of each of the first zeros.
  std::fprintf(md,
               "\n## Next to the first zeros of Y_n\n\n"
               "The largest error among the 17 single-precision arguments nearest each "
               "zero (the zero itself is not a float).\n\n| n | ");
  constexpr int kZeros = 5;
  for (int z = 1; z <= kZeros; ++z) std::fprintf(md, "zero %d: x | error | ", z);
  std::fprintf(md, "\n|---|");
  for (int z = 0; z < 2 * kZeros; ++z) std::fprintf(md, "---|");
  std::fprintf(md, "\n");
  Reference ref;
  for (int n : {0, 1, 2, 5, 10, 20}) {
    std::fprintf(md, "| %d | ", n);
    for (double zero : first_zeros(ref, n, kZeros)) {
      const std::uint32_t c = bits_of(static_cast<float>(zero));
      double worst = 0;
      for (int d = -8; d <= 8; ++d)
        worst = std::max(worst, std::fabs(ref.at(n, float_of(c + d)).ulps));
      std::fprintf(md, "%.6f | %s | ", zero, fmt_ulps(worst).c_str());
    }
    std::fprintf(md, "\n");
  }

  // For the plot: per order, the largest error in each quarter octave.
  for (int o = 0; o < kOrderCount; ++o) {
    std::map<int, double> bins;
    for (int b = 0; b < kBands; ++b)
      for (const Sample &s : samples[o * kBands + b]) {
        if (std::isnan(s.ulps)) continue;
        const int bin = static_cast<int>(std::floor(4 * std::log2(s.x)));
        bins[bin] = std::max(bins[bin], std::min(std::fabs(s.ulps), 1e300));
      }
    std::fprintf(dat, "\"n = %d\" ulps\n", kOrders[o]);
    for (const auto &[bin, err] : bins)
      std::fprintf(dat, "%.6g %.6g\n", std::exp2((bin + 0.5) / 4), err);
    std::fprintf(dat, "\n\n");
  }
  std::fclose(dat);
  return std::fclose(md) == 0 ? 0 : 1;
}
