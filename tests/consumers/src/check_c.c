/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/* A consumer's C program: besyn_ for a few orders and arguments, against the
 * platform's yn of the argument widened to double, bit for bit. The inputs
 * are volatile, so that nothing is folded at compile time. */
#include <besyn.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  static volatile int orders[] = {0, 1, 2, 5, -3, 40};
  static volatile float args[] = {0.1f, 1.5f, 2.5f, 10.0f, 100.0f};
  for (size_t i = 0; i < sizeof orders / sizeof orders[0]; i++) {
    for (size_t j = 0; j < sizeof args / sizeof args[0]; j++) {
      int n = orders[i];
      float x = args[j];
      double got = besyn_(&n, &x);
      double want = yn(n, (double)x);
      if (memcmp(&got, &want, sizeof got) != 0) {
        printf("n = %d, x = %.9g: besyn_ %.17g, yn %.17g\n", n, (double)x, got, want);
        return 1;
      }
    }
  }
  int n = 2;
  float x = 2.5f;
  printf("besyn_ agrees with yn; Y_2(2.5) = %.16e\n", besyn_(&n, &x));
  return 0;
}
