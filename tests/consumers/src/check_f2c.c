/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/* A consumer's C program around f2c_table.f as f2c translates it: ytable_
 * fills arrays through besyn_ (so a misread order or argument would take a
 * neighbour's bits), and each result must be the platform's yn of the
 * argument widened to double, bit for bit. The inputs are volatile, so that
 * nothing is folded at compile time. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <f2c.h>

int ytable_(integer *k, integer *n, real *x, doublereal *r);

#define COUNT(a) (sizeof(a) / sizeof(a)[0])

int main(void) {
  static volatile integer orders[] = {0, 1, -1, 2, -3, 40};
  static volatile real args[] = {0.0f, -0.0f,  1e-40f, 0.1f,     1.5f,
                                 2.5f, 100.0f, -1.0f,  INFINITY, NAN};
  integer n[COUNT(orders) * COUNT(args)];
  real x[COUNT(n)];
  doublereal r[COUNT(n)];
  integer k = 0;
  for (size_t i = 0; i < COUNT(orders); i++) {
    for (size_t j = 0; j < COUNT(args); j++, k++) {
      n[k] = orders[i];
      x[k] = args[j];
    }
  }
  ytable_(&k, n, x, r);
  int wide = 0;
  for (integer i = 0; i < k; i++) {
    double want = yn(n[i], (double)x[i]);
    if (memcmp(&r[i], &want, sizeof want) != 0) {
      printf("n = %d, x = %.9g: BESYN %.17g, yn %.17g\n", (int)n[i], (double)x[i], r[i], want);
      return 1;
    }
    wide += isfinite(r[i]) && (double)(float)r[i] != r[i];
  }
  if (wide == 0) {
    puts("every result was a REAL value");
    return 1;
  }
  printf("BESYN through f2c agrees with yn in %d cases\n", (int)k);
  return 0;
}
