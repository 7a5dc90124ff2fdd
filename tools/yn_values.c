// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// The platform's yn at pseudo-random pairs, for comparing C libraries:
// "print COUNT" writes yn(INT_MIN, 1) and then COUNT pairs (n in
// [-100, 100], x a single-precision bit pattern, 15 in 16 of them
// positive, widened), one
// "n xbits resultbits" line each; "compare A B" reads two such files and
// prints how many results differ and by how many ulps at most (results
// that are not both finite count as differing, with no ulp figure).
// The pairs depend only on COUNT, so every target prints the same ones.
// "int_min" prints the running glibc's version and what its
// yn(INT_MIN, 1) is: "order 1" or "order 2" (the bits of yn(1, 1) or
// yn(2, 1)), "recurrence" (-inf, the end of the upward recurrence), or the
// bits, as docs/targets.md's table names them.
//
// usage: yn_values print COUNT > FILE
//        yn_values compare FILE FILE
//        yn_values int_min
#include <gnu/libc-version.h>
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t next(uint64_t *s) {  // splitmix64
  uint64_t z = (*s += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

static uint64_t bits(double d) {
  uint64_t u;
  memcpy(&u, &d, sizeof u);
  return u;
}

// Doubles in order as integers: the ulp distance is their difference.
static int64_t ordered(uint64_t u) {
  return (u >> 63) ? -(int64_t)(u & 0x7fffffffffffffffu) : (int64_t)u;
}

static int print(long count) {
  // volatile: the compiler must not fold yn of a constant.
  volatile int n_min = INT_MIN;
  volatile double one = 1.0;
  printf("%d 3f800000 %016llx\n", n_min, (unsigned long long)bits(yn(n_min, one)));
  uint64_t s = (uint64_t)count;
  for (long i = 0; i < count; i++) {
    uint64_t r = next(&s);
    int n = (int)(r % 201) - 100;
    uint32_t xb = (uint32_t)(r >> 32);
    if (r & 0xf0) xb &= 0x7fffffffu;  // most x positive, where yn is not NaN
    float x;
    memcpy(&x, &xb, sizeof x);
    printf("%d %08lx %016llx\n", n, (unsigned long)xb, (unsigned long long)bits(yn(n, (double)x)));
  }
  return 0;
}

static int int_min(void) {
  // volatile: the compiler must not fold yn of a constant.
  volatile int n_min = INT_MIN, one_n = 1, two_n = 2;
  volatile double one = 1.0;
  uint64_t r = bits(yn(n_min, one));
  printf("%s ", gnu_get_libc_version());
  if (r == bits(yn(one_n, one)))
    printf("order 1\n");
  else if (r == bits(yn(two_n, one)))
    printf("order 2\n");
  else if (r == bits(-INFINITY))
    printf("recurrence\n");
  else
    printf("%016llx\n", (unsigned long long)r);
  return 0;
}

static int compare(const char *a, const char *b) {
  FILE *fa = fopen(a, "r"), *fb = fopen(b, "r");
  if (!fa || !fb) {
    perror("yn_values");
    return 2;
  }
  long lines = 0, differ = 0, nonfinite = 0;
  int64_t worst = 0;
  int na, nb;
  unsigned long xa, xb;
  unsigned long long ra, rb;
  while (fscanf(fa, "%d %lx %llx", &na, &xa, &ra) == 3 &&
         fscanf(fb, "%d %lx %llx", &nb, &xb, &rb) == 3) {
    if (na != nb || xa != xb) {
      fprintf(stderr, "yn_values: the files hold other pairs at line %ld\n", lines + 1);
      return 2;
    }
    if (lines++ == 0) {
      printf("yn(INT_MIN, 1): %016llx and %016llx\n", ra, rb);
      continue;
    }
    if (ra == rb) continue;
    differ++;
    double da, db;
    memcpy(&da, &ra, sizeof da);
    memcpy(&db, &rb, sizeof db);
    if (!isfinite(da) || !isfinite(db)) {
      nonfinite++;
      continue;
    }
    int64_t d = ordered(ra) - ordered(rb);
    if (d < 0) d = -d;
    if (d > worst) worst = d;
  }
  printf("%ld of %ld results differ (%ld not both finite); at most %lld ulp\n", differ, lines - 1,
         nonfinite, (long long)worst);
  return 0;
}

int main(int argc, char **argv) {
  if (argc == 3 && strcmp(argv[1], "print") == 0) return print(atol(argv[2]));
  if (argc == 4 && strcmp(argv[1], "compare") == 0) return compare(argv[2], argv[3]);
  if (argc == 2 && strcmp(argv[1], "int_min") == 0) return int_min();
  fprintf(stderr,
          "usage: yn_values print COUNT | yn_values compare FILE FILE | yn_values int_min\n");
  return 2;
}
