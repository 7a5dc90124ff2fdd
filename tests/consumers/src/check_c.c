/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/* A consumer's C program: besyn_ for a few orders and arguments, against the
 * platform's yn of the argument widened to double, bit for bit. The inputs
 * are volatile, so that nothing is folded at compile time.
 *
 * The program does not link libm: whatever it needs for besyn_ (libm, for
 * the archive) must come from besyn's link interface, as for any C user
 * that calls nothing of libm itself. Its reference yn is looked up at run
 * time in glibc's libm, by its soname. */
#include <besyn.h>

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <gnu/lib-names.h> /* LIBM_SO: libm.so.6, libm.so.6.1 on alpha */

int main(void) {
  static volatile int orders[] = {0, 1, 2, 5, -3, 40};
  static volatile float args[] = {0.1f, 1.5f, 2.5f, 10.0f, 100.0f};
  void *libm = dlopen(LIBM_SO, RTLD_NOW);
  if (!libm) {
    printf("FAIL: %s\n", dlerror());
    return 1;
  }
  double (*ref_yn)(int, double);
  *(void **)&ref_yn = dlsym(libm, "yn");
  if (!ref_yn) {
    printf("FAIL: no yn in %s\n", LIBM_SO);
    return 1;
  }
  for (size_t i = 0; i < sizeof orders / sizeof orders[0]; i++) {
    for (size_t j = 0; j < sizeof args / sizeof args[0]; j++) {
      int n = orders[i];
      float x = args[j];
      double got = besyn_(&n, &x);
      double want = ref_yn(n, (double)x);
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
