/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * besyn: Y_n(x), the Bessel function of the second kind of integer order,
 * for Fortran programs, forwarded to the platform math library's yn().
 *
 * ABI (the Unix Fortran convention, as gfortran and f2c-style compilers use):
 *
 *   double besyn_(const int *n, const float *x);
 *
 *   n  address of the order, a Fortran default INTEGER: 32-bit two's
 *      complement int. Every value is passed on, negative ones included.
 *   x  address of the argument, a Fortran default REAL: IEEE 754 binary32.
 *
 *   Returns, bit for bit, yn(*n, (double)*x): the argument is widened
 *   exactly, the result is yn's double, never narrowed. errno and the
 *   floating-point exception flags are left exactly as yn leaves them.
 *
 * Each pointee is read once and never written; neither address is kept.
 * The library keeps no state and may be called from any number of threads.
 * besyn_ is the only symbol the library exports.
 */
#ifndef BESYN_H
#define BESYN_H

#if defined(__GNUC__) || defined(__clang__)
#define BESYN_API __attribute__((visibility("default")))
#else
#define BESYN_API
#endif

#ifdef __cplusplus
#define BESYN_NOEXCEPT noexcept
extern "C" {
#else
#define BESYN_NOEXCEPT
#endif

BESYN_API double besyn_(const int *n, const float *x) BESYN_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* BESYN_H */
