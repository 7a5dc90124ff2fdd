/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * What the manual page's example prints on this machine, from its own yn:
 * "Y_N(X) = VALUE" for N = FIRST to LAST, VALUE as gfortran's
 * es23.15e3 writes it (16 significant digits, a three-digit exponent,
 * right-aligned in 23 columns). X is read at run time, as a float widened
 * exactly, so that the compiler cannot fold yn.
 *
 * usage: column_reference X FIRST LAST
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  float x = strtof(argv[1], NULL);
  int first = atoi(argv[2]), last = atoi(argv[3]);
  for (int n = first; n <= last; n++) {
    char digits[40], value[40];
    /* "d.dddE±ee" becomes "d.dddE±0ee". */
    snprintf(digits, sizeof digits, "%.15E", yn(n, (double)x));
    char *e = strchr(digits, 'E');
    snprintf(value, sizeof value, "%.*sE%c%03d", (int)(e - digits), digits, e[1], atoi(e + 2));
    printf("Y_%d(%3.1f) = %23s\n", n, (double)x, value);
  }
  return 0;
}
