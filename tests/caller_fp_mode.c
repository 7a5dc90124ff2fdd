/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/* A plain C caller, built without fast-math, loads libbesyn.so (the path in
 * argv[1]): its floating-point mode stays as it was, so subnormals are
 * neither flushed to zero nor read as zero, and besyn_ of a subnormal
 * argument is yn of it, bit for bit. Bits are compared as integers: a
 * comparison of doubles would itself read subnormals as zero. */
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

static volatile double tiny = 0x1p-1030;
static volatile float tiny_float = 1e-40f;

static uint64_t bits(double d) {
  uint64_t u;
  memcpy(&u, &d, sizeof u);
  return u;
}

static int subnormals_work(const char *when) {
  double half = tiny * 0.5, same = tiny + 0.0;
  float x = tiny_float;
  double widened = x;
  if (bits(half) == bits(0x1p-1031) && bits(same) == bits(0x1p-1030) && bits(widened) != bits(0.0))
    return 1;
  printf(
      "FAIL: %s, subnormals are flushed or read as zero"
      " (0x1p-1030 * 0.5 = %a, 0x1p-1030 + 0 = %a, (double)1e-40f = %a)\n",
      when, half, same, widened);
  return 0;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s libbesyn.so\n", argv[0]);
    return 2;
  }
  if (!subnormals_work("before loading the library (this program's own build)")) return 1;
  void *lib = dlopen(argv[1], RTLD_NOW);
  if (!lib) {
    printf("FAIL: %s\n", dlerror());
    return 1;
  }
  if (!subnormals_work("after loading the library")) return 1;

  double (*besyn)(const int *, const float *);
  *(void **)&besyn = dlsym(lib, "besyn_");
  if (!besyn) {
    printf("FAIL: no besyn_ in %s\n", argv[1]);
    return 1;
  }
  int n = 0;
  float x = tiny_float;
  double got = besyn(&n, &x), want = yn(n, x);
  if (bits(got) != bits(want)) {
    printf("FAIL: besyn_(0, 1e-40f) = %a, yn gives %a\n", got, want);
    return 1;
  }
  printf("floating-point mode kept; besyn_(0, 1e-40f) = %a = yn\n", got);
  return 0;
}
