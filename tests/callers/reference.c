/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/* The platform's yn for the callers in this directory: reads the cases of
 * tests/differential/cases.txt (an order, and the argument's bits in hex, a line
 * each) and writes them for the callers to INPUT (the number of cases, then
 * the order and the argument's bits in decimal, a case a line), and to
 * EXPECTED what a right caller prints for each: the order, the argument's
 * bits and the bits of yn of the argument widened to double, as their sign
 * (T or F) and the other 63 bits, in decimal.
 * Decimal list-directed input and I0 output are what every Fortran compiler
 * here reads and writes alike. */
#include <inttypes.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s CASES INPUT EXPECTED\n", argv[0]);
    return 2;
  }
  FILE *cases = fopen(argv[1], "r");
  FILE *input = fopen(argv[2], "w");
  FILE *expected = fopen(argv[3], "w");
  if (!cases || !input || !expected) {
    perror("reference");
    return 2;
  }
  int n, count = 0;
  unsigned int bits;
  while (fscanf(cases, "%d %x", &n, &bits) == 2) count++;
  rewind(cases);
  fprintf(input, "%d\n", count);
  while (fscanf(cases, "%d %x", &n, &bits) == 2) {
    uint32_t xbits = bits;
    float x;
    memcpy(&x, &xbits, sizeof x);
    double y = yn(n, (double)x);
    uint64_t ybits;
    memcpy(&ybits, &y, sizeof ybits);
    fprintf(input, "%d %" PRId32 "\n", n, (int32_t)xbits);
    fprintf(expected, "%d %" PRId32 " %c %" PRIu64 "\n", n, (int32_t)xbits, ybits >> 63 ? 'T' : 'F',
            ybits & UINT64_MAX >> 1);
  }
  if (count == 0 || fclose(input) || fclose(expected)) {
    fprintf(stderr, "reference: no cases read, or the output not written\n");
    return 2;
  }
  return 0;
}
