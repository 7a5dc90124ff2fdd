// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// Makes one bad call that only an instrumented besyn_ can report, so that a
// sanitizer run of the test suite is known to look inside the library and
// not only at its callers:
//   overread    x is one past the end of a heap array: AddressSanitizer
//               reports a 4-byte read in besyn_;
//   misaligned  n sits at an odd address: UBSan reports the load.
// Both are the caller's fault under the ABI; they only show who sees them.
#include "besyn.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "overread") == 0) {
    const int n = 1;
    const std::unique_ptr<float[]> xs(new float[1]{1.5f});
    std::printf("%a\n", besyn_(&n, xs.get() + 1));
  } else if (std::strcmp(mode, "misaligned") == 0) {
    alignas(int) unsigned char buf[2 * sizeof(int)] = {};
    const float x = 1.5f;
    std::printf("%a\n", besyn_(reinterpret_cast<const int *>(buf + 1), &x));
  } else {
    std::fprintf(stderr, "usage: %s overread|misaligned\n", argv[0]);
    return 2;
  }
  // Reaching this line means the library is not instrumented.
  return 0;
}
