/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * Calls besyn_ with arguments of each class that README.md's table of
 * special values and the manual page's ERRORS describe, and prints what it
 * gives: "ROW N X CLASS ERRNO FLAGS KEPT" a line, for special_values.awk to
 * compare with the documents. CLASS is -inf, +inf, +0, -0, nan (quiet),
 * snan or finite; ERRNO is ERANGE, EDOM, - (unchanged) or the number;
 * FLAGS the raised flags, comma-separated, or none; KEPT those that this
 * machine's arithmetic raises at all, alike (soft float keeps none: armel;
 * Alpha, built without -mieee-with-inexact, no FE_INEXACT): the others
 * cannot be seen here, whatever yn does.
 *
 * Quiet and signalling are the processor's own: IEEE 754-2008 quiets a NaN
 * by setting the fraction's top bit, MIPS's legacy encoding (Debian's mips,
 * mipsel, mips64el) and PA-RISC by clearing it. The table holds the
 * arguments in the 2008 encoding; where 0/0 gives a NaN without that bit,
 * each NaN argument has it flipped, keeping a payload, and a result's class
 * is read the same way.
 */
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "besyn.h"

struct arg {
  const char *row;
  int n;
  uint32_t x; /* the bits of the single-precision argument */
};

/* clang-format off */
static const struct arg args[] = {
    {"pole", 2, 0x00000000},        {"pole", 2, 0x80000000},
    {"pole", -3, 0x00000000},       {"pole", -3, 0x80000000},
    {"domain", 2, 0xbf800000},      {"domain", 0, 0xff800000}, /* -1, -inf */
    {"domain", -3, 0xc0200000},                                /* -2.5 */
    {"pinf", 2, 0x7f800000},        {"pinf", -1, 0x7f800000},
    {"pinf", -3, 0x7f800000},
    {"qnan", 2, 0x7fc00000},        {"qnan", -1, 0xffc00001},
    {"snan", 2, 0x7fa00000},        {"snan", 0, 0xff800001},
    {"overflow", 300, 0x2edbe6ff},  {"overflow", -301, 0x2edbe6ff}, /* 1e-10 */
    {"tiny", 1, 0x24800000},        /* 2^-54 */
    {"tiny", -1, 0x0d800000},       /* 2^-100 */
    {"tiny", 1, 0x00400000},        /* 2^-127, subnormal */
    {"tiny", -1, 0x00000001},       /* 2^-149, the least subnormal */
    {"other", 2, 0x3fc00000},       /* 1.5 */
    {"other", 0, 0x41200000},       /* 10 */
    {"other", -3, 0x40200000},      /* 2.5 */
    {"other", 1, 0x25000000},       /* 2^-53 */
    {"other", 1, 0x24c00000},       /* 1.5 * 2^-54, not a power of two */
    {"other", 2, 0x24800000},       /* order 2 at 2^-54 */
};
/* clang-format on */

static const struct {
  int flag;
  const char *name;
} flags[] = {
    {FE_DIVBYZERO, "FE_DIVBYZERO"}, {FE_INEXACT, "FE_INEXACT"},     {FE_INVALID, "FE_INVALID"},
    {FE_OVERFLOW, "FE_OVERFLOW"},   {FE_UNDERFLOW, "FE_UNDERFLOW"},
};

static void print_flags(int set) {
  int any = 0;
  for (size_t f = 0; f < sizeof flags / sizeof flags[0]; f++)
    if (set & flags[f].flag) printf("%s%s", any++ ? "," : "", flags[f].name);
  if (!any) printf("none");
}

int main(void) {
  enum { unchanged = 12345 };
  volatile float fzero = 0.0f;
  float dflt = fzero / fzero;
  uint32_t dbits;
  memcpy(&dbits, &dflt, sizeof dbits);
  const int legacy_nan = !(dbits >> 22 & 1);
  /* Each flag's own operation, on operands known at run time only. */
  volatile double zero = 0.0, one = 1.0, three = 3.0, big = DBL_MAX, small = DBL_MIN;
  volatile double r;
  int kept = 0;
  feclearexcept(FE_ALL_EXCEPT);
  r = one / zero;
  kept |= fetestexcept(FE_DIVBYZERO);
  r = one / three;
  kept |= fetestexcept(FE_INEXACT);
  r = zero / zero;
  kept |= fetestexcept(FE_INVALID);
  r = big * big;
  kept |= fetestexcept(FE_OVERFLOW);
  r = small * small;
  kept |= fetestexcept(FE_UNDERFLOW);
  (void)r;
  for (size_t i = 0; i < sizeof args / sizeof args[0]; i++) {
    volatile int n = args[i].n;
    float x;
    uint32_t bits = args[i].x;
    /* Bits 22 and 21 swapped: a quiet NaN of the table stays quiet and
       one that signals still signals, each with a fraction not zero. */
    if (legacy_nan && (bits & 0x7f800000) == 0x7f800000 && (bits & 0x007fffff)) bits ^= 0x00600000;
    memcpy(&x, &bits, sizeof x);
    int nv = n;
    errno = unchanged;
    feclearexcept(FE_ALL_EXCEPT);
    double y = besyn_(&nv, &x);
    int raised = fetestexcept(FE_ALL_EXCEPT);
    int e = errno;

    const char *cls = "finite";
    uint64_t ybits;
    memcpy(&ybits, &y, sizeof ybits);
    if (isnan(y))
      cls = (int)(ybits >> 51 & 1) != legacy_nan ? "nan" : "snan";
    else if (isinf(y))
      cls = y < 0 ? "-inf" : "+inf";
    else if (y == 0)
      cls = signbit(y) ? "-0" : "+0";
    char err[16];
    if (e == unchanged)
      strcpy(err, "-");
    else if (e == ERANGE)
      strcpy(err, "ERANGE");
    else if (e == EDOM)
      strcpy(err, "EDOM");
    else
      snprintf(err, sizeof err, "%d", e);
    printf("%s %d 0x%08lx %s %s ", args[i].row, args[i].n, (unsigned long)bits, cls, err);
    print_flags(raised);
    putchar(' ');
    print_flags(kept);
    putchar('\n');
  }
  return 0;
}
