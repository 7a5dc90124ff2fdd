// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// besyn_ against a baseline forwarder with the same hook (baseline.cpp),
// a direct call of yn with the same arguments, and the same forwarder
// built without -pg, so that the summary can tell what besyn_ adds beyond
// what a forwarder must cost, and the profiler hook's share of what it
// adds to yn. The four run interleaved in random order, repeated, and the
// summary compares medians.
//
// usage: besyn_bench [--check] [Google Benchmark flags]
//   --check  exit 3 when a class has no median of one of the four to compare
//            (every class must be run), whatever the timings of the others;
//            else exit 1 when a class exceeds its target ratio
#include "besyn.h"
#include "cases.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <math.h>
#include <ostream>
#include <string>
#include <vector>

// src/besyn.cpp compiled without -pg under this name (see CMakeLists.txt).
extern "C" double besyn_nopg_(const int *n, const float *x) noexcept;
// The hook and the widening around yn, built as the library is.
extern "C" double besyn_baseline_(const int *n, const float *x) noexcept;

namespace {

using besyn_bench::Case;

// yn called directly: inlined into run_forwarder, so the loop calls yn itself.
inline double direct_yn(const int *n, const float *x) noexcept {
  return ::yn(*n, static_cast<double>(*x));
}

template <double (*F)(const int *, const float *) noexcept>
void run_forwarder(benchmark::State &state, const std::vector<Case> *cases) {
  const Case *c = cases->data();
  const std::size_t mask = cases->size() - 1;
  std::size_t i = 0;
  for (auto _ : state) {
    double r = F(&c[i].n, &c[i].x);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & mask;
  }
  state.SetItemsProcessed(state.iterations());
}

// Targets for the ratio besyn_ / baseline, which costs what besyn_ may: the
// same hook and conversion around the same yn, measured in the same run, so
// that the ratio does not depend on how fast this machine's yn is. The
// special arguments, which yn answers at once, show extra work most.
const std::map<std::string, double> kTargets = {
    {"small_orders", 1.03}, {"large_orders", 1.02}, {"special_args", 1.05}};

// Passes every run on to the console and keeps the medians for the summary.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs)
      if (r.aggregate_name == "median" || (r.aggregate_name.empty() && r.repetitions <= 1))
        median_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }

  // Prints the table and returns how many classes miss their target; in
  // *unmeasured, how many have no median to compare: a class that was not
  // measured (filtered out, or its runs named otherwise) must not pass
  // --check, and no timing decides that.
  int print(int *unmeasured) {
    std::ostream &out = GetOutputStream();
    char line[160];
    std::snprintf(line, sizeof line, "\n%-14s %9s %9s %9s %9s %7s %9s %9s  %s\n", "class", "yn ns",
                  "base ns", "besyn_ ns", "no-pg ns", "ratio", "added ns", "-pg ns", "target");
    out << line;
    int missed = 0;
    *unmeasured = 0;
    for (const char *cls : {"small_orders", "large_orders", "special_args"}) {
      const double yn = at("yn/", cls), base = at("baseline/", cls), by = at("besyn_/", cls),
                   np = at("besyn_nopg/", cls);
      if (yn <= 0 || base <= 0 || by <= 0 || np <= 0) {
        ++*unmeasured;
        std::snprintf(line, sizeof line, "%-14s no median of%s%s%s%s: MISSED\n", cls,
                      yn <= 0 ? " yn" : "", base <= 0 ? " baseline" : "", by <= 0 ? " besyn_" : "",
                      np <= 0 ? " besyn_nopg" : "");
        out << line;
        continue;
      }
      const double ratio = by / base;
      std::string target = "report the added time";
      const auto t = kTargets.find(cls);
      if (t != kTargets.end()) {
        const bool ok = ratio <= t->second;
        missed += !ok;
        char buf[48];
        std::snprintf(buf, sizeof buf, "ratio <= %.2f: %s", t->second, ok ? "met" : "MISSED");
        target = buf;
      }
      std::snprintf(line, sizeof line, "%-14s %9.2f %9.2f %9.2f %9.2f %7.3f %9.2f %9.2f  %s\n", cls,
                    yn, base, by, np, ratio, by - yn, by - np, target.c_str());
      out << line;
    }
    out << "medians; ratio = besyn_ / base, the baseline forwarder with the same hook;\n"
           "added = besyn_ - yn; -pg = besyn_ - the same forwarder built without -pg\n";
    out.flush();
    return missed;
  }

 private:
  double at(const char *prefix, const char *cls) const {
    const auto it = median_.find(std::string(prefix) + cls);
    return it == median_.end() ? 0 : it->second;
  }
  std::map<std::string, double> median_;
};

}  // namespace

int main(int argc, char **argv) {
  // Defaults first, so that flags on the command line override them.
  std::vector<char *> args{argv[0]};
  std::string defaults[] = {"--benchmark_repetitions=20",
                            "--benchmark_enable_random_interleaving=true",
                            "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.1"};
  for (std::string &d : defaults) args.push_back(d.data());
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0)
      check = true;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  static const std::vector<besyn_bench::CaseClass> classes = besyn_bench::case_classes();
  for (const auto &cls : classes) {
    const std::string name = cls.name;
    benchmark::RegisterBenchmark(("yn/" + name).c_str(), run_forwarder<direct_yn>, &cls.cases);
    benchmark::RegisterBenchmark(("baseline/" + name).c_str(), run_forwarder<besyn_baseline_>,
                                 &cls.cases);
    benchmark::RegisterBenchmark(("besyn_/" + name).c_str(), run_forwarder<besyn_>, &cls.cases);
    benchmark::RegisterBenchmark(("besyn_nopg/" + name).c_str(), run_forwarder<besyn_nopg_>,
                                 &cls.cases);
  }
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  int unmeasured = 0;
  const int missed = summary.print(&unmeasured);
  if (!check) return 0;
  // Its own status, so that a class not measured is told apart from a
  // missed target in every run, however noisy the timings.
  return unmeasured > 0 ? 3 : missed > 0 ? 1 : 0;
}
