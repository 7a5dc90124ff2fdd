// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// Calls one of yn, besyn_ or the forwarder built without -pg for every case
// of one class, a number of rounds, inside run_calls: count_instructions.sh
// has callgrind count only what runs inside that function. The program is
// not built with -pg, so the profiler hook in besyn_ finds profiling off.
//
// usage: besyn_count_driver yn|besyn_|besyn_nopg CLASS ROUNDS
#include "besyn.h"
#include "cases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <math.h>

extern "C" double besyn_nopg_(const int *n, const float *x) noexcept;

using besyn_bench::Case;

volatile double sink;

extern "C" __attribute__((noinline)) void run_calls(int mode, const Case *c, int count,
                                                    int rounds) {
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < count; ++i) {
      switch (mode) {
        case 0: sink = ::yn(c[i].n, static_cast<double>(c[i].x)); break;
        case 1: sink = besyn_(&c[i].n, &c[i].x); break;
        default: sink = besyn_nopg_(&c[i].n, &c[i].x); break;
      }
    }
}

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s yn|besyn_|besyn_nopg CLASS ROUNDS\n", argv[0]);
    return 2;
  }
  const int mode = std::strcmp(argv[1], "yn") == 0           ? 0
                   : std::strcmp(argv[1], "besyn_") == 0     ? 1
                   : std::strcmp(argv[1], "besyn_nopg") == 0 ? 2
                                                             : -1;
  if (mode < 0) return 2;
  for (const auto &cls : besyn_bench::case_classes())
    if (std::strcmp(cls.name, argv[2]) == 0) {
      const int rounds = std::atoi(argv[3]);
      run_calls(mode, cls.cases.data(), static_cast<int>(cls.cases.size()), rounds);
      std::printf("%zu calls\n", cls.cases.size() * static_cast<std::size_t>(rounds));
      return 0;
    }
  std::fprintf(stderr, "no class %s\n", argv[2]);
  return 2;
}
