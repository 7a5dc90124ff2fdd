/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * Calls besyn_ over every class of argument, under the trace plugin
 * (plugin.c), after announcing to it in the file ANNOUNCEMENT where the
 * code and the memory that the trace classifies lie. It provides yn
 * itself, so that it sees what besyn_ hands to yn and chooses what yn
 * returns: it fails (exit 1, a line per fault) unless every call reaches
 * this yn once, with n and the exactly widened x, and returns its result
 * bit for bit. Built with BESYN_TRACE_DLOPEN, it takes besyn_ from the
 * shared library LIBRARY; otherwise from the archive it is linked with.
 *
 * usage: driver ANNOUNCEMENT [LIBRARY]
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef double entry(const int *n, const float *x);

/* The profiler hooks -pg calls on this target, and what a shared library
   reaches them through, as string literals each followed by a comma: the
   target's row of cmake/targets.json, passed by trace.cmake. 32-bit POWER
   links a copy of _mcount into each module (from libc_nonshared.a), which a
   stripped library leaves unnamed; every copy calls __mcount_internal, its
   row's shared hook. Without them (check_values.sh, which checks values
   only) the driver announces no hook. */
#ifndef BESYN_TRACE_HOOKS
#define BESYN_TRACE_HOOKS
#endif
static const char *const hook_names[] = {BESYN_TRACE_HOOKS NULL};
/* Soft float's widening of x, in libgcc: its generic name and the ARM
   EABI's. A shared library calls libgcc_s's, found by name; an archive
   linked in calls the copy of libgcc.a linked with it, which these weak
   references name (and which they alone do not link in). They would make
   the driver's own widening weak too: only the driver that loads a shared
   library widens without them. */
static const char *const widen_names[] = {"__extendsfdf2", "__aeabi_f2d"};
#ifndef BESYN_TRACE_DLOPEN
extern void __extendsfdf2(void) __attribute__((weak));
extern void __aeabi_f2d(void) __attribute__((weak));
#endif

static volatile int yn_calls;
static int yn_n;
static double yn_x, yn_result;

double yn(int n, double x) {
  yn_calls++;
  yn_n = n;
  yn_x = x;
  return yn_result;
}

/* Out of the optimiser's sight (gcc's noipa): not inlined, and not cloned
   for constant arguments (gcc's -O3, clang's function specialization),
   which would leave the announced code uncalled. */
#if defined(__has_attribute)
#if __has_attribute(noipa)
#define opaque __attribute__((noipa))
#endif
#endif
#ifndef opaque
#define opaque __attribute__((noinline))
#endif

/* Not a tail call, so that besyn_ returns here. */
static volatile double result;
opaque void call_besyn(entry *f, const int *n, const float *x) { result = f(n, x); }

/* What a function that returns its argument returns for it: the reference
   for a result passed through (x87 quiets a signalling NaN on the way). */
opaque double pass(double v) { return v; }

/* Where a function's code starts. A pointer to a function is the address of
   its code except where the ABI says otherwise: a descriptor holding it
   (64-bit POWER's ELFv1; PA-RISC's plabels, marked by bit 1), or the
   address with the Thumb bit (32-bit ARM). */
static uintptr_t code_of(const void *f) {
  uintptr_t a = (uintptr_t)f;
#if defined(__powerpc64__) && (!defined(_CALL_ELF) || _CALL_ELF == 1)
  a = *(const uintptr_t *)f;
#elif defined(__hppa__)
  if (a & 2) a = *(const uintptr_t *)(a & ~(uintptr_t)3);
#elif defined(__arm__)
  a &= ~(uintptr_t)1;
#endif
  return a;
}

/* A function's code, from the dynamic symbol that names it; where none
   does (a hidden copy linked in from libgcc.a), its first instruction
   alone, unless its extent is needed. */
static void announce_code(FILE *f, const char *kind, const void *fn, int whole) {
  Dl_info info;
  const ElfW(Sym) *sym = NULL;
  uintptr_t lo = code_of(fn), size = 1;
  if (dladdr1(fn, &info, (void **)&sym, RTLD_DL_SYMENT) && sym && sym->st_size &&
      code_of(info.dli_saddr) == lo)
    size = sym->st_size;
  else if (whole) {
    fprintf(stderr, "FAIL: no dynamic symbol with a size names %s's code\n", kind);
    exit(1);
  }
  fprintf(f, "%s %jx %jx\n", kind, (uintmax_t)lo, (uintmax_t)(lo + size));
}

/* Every loaded object's segments: RELRO first, read-only once relocated. */
static int announce_segments(struct dl_phdr_info *info, size_t size, void *data) {
  (void)size;
  FILE *f = data;
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < info->dlpi_phnum; i++) {
      const ElfW(Phdr) *p = &info->dlpi_phdr[i];
      uintmax_t lo = info->dlpi_addr + p->p_vaddr, hi = lo + p->p_memsz;
      if (pass == 0 && p->p_type == PT_GNU_RELRO) fprintf(f, "readonly %jx %jx\n", lo, hi);
      if (pass == 1 && p->p_type == PT_LOAD)
        fprintf(f, "%s %jx %jx\n", p->p_flags & PF_W ? "data" : "readonly", lo, hi);
    }
  return 0;
}

static uint64_t bits_of_double(double v) {
  uint64_t b;
  memcpy(&b, &v, sizeof b);
  return b;
}

static double double_of_bits(uint64_t b) {
  double v;
  memcpy(&v, &b, sizeof v);
  return v;
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  /* Read anew at each call, so that no compiler sees a constant to clone
     call_besyn for (clang has no noipa). */
  entry *volatile besyn;
#ifdef BESYN_TRACE_DLOPEN
  if (argc < 3) return 2;
  /* Global, so that what it loads is found by name below. */
  void *library = dlopen(argv[2], RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    fprintf(stderr, "FAIL: %s\n", dlerror());
    return 1;
  }
  besyn = (entry *)dlsym(library, "besyn_");
#else
  extern double besyn_(const int *n, const float *x);
  besyn = besyn_;
#endif
  if (!besyn) {
    fprintf(stderr, "FAIL: no besyn_\n");
    return 1;
  }

  /* The arguments live in storage of their own, apart from anything else
     besyn_ might touch. */
  int *n = malloc(64);
  float *x = malloc(64);
  pthread_attr_t attr;
  void *stack;
  size_t stack_size;
  if (!n || !x || pthread_getattr_np(pthread_self(), &attr) ||
      pthread_attr_getstack(&attr, &stack, &stack_size)) {
    fprintf(stderr, "FAIL: no storage or stack bounds\n");
    return 1;
  }

  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.part", argv[1]);
  FILE *f = fopen(temporary, "w");
  if (!f) return 1;
  announce_code(f, "besyn", (const void *)besyn, 1);
  announce_code(f, "caller", (const void *)call_besyn, 1);
  announce_code(f, "yn", (const void *)yn, 1);
  for (size_t i = 0; hook_names[i]; i++) {
    const void *hook = dlsym(RTLD_DEFAULT, hook_names[i]);
    if (hook) announce_code(f, "hook", hook, 0);
  }
  for (size_t i = 0; i < sizeof widen_names / sizeof *widen_names; i++) {
    const void *widen = dlsym(RTLD_DEFAULT, widen_names[i]);
    if (widen) announce_code(f, "widen", widen, 0);
  }
#ifndef BESYN_TRACE_DLOPEN
  if (__extendsfdf2) announce_code(f, "widen", (const void *)__extendsfdf2, 0);
  if (__aeabi_f2d) announce_code(f, "widen", (const void *)__aeabi_f2d, 0);
#endif
  fprintf(f, "n %jx %jx\n", (uintmax_t)(uintptr_t)n, (uintmax_t)(uintptr_t)(n + 1));
  fprintf(f, "x %jx %jx\n", (uintmax_t)(uintptr_t)x, (uintmax_t)(uintptr_t)(x + 1));
  fprintf(f, "stack %jx %jx\n", (uintmax_t)(uintptr_t)stack,
          (uintmax_t)(uintptr_t)stack + stack_size);
  dl_iterate_phdr(announce_segments, f);
  if (fclose(f) || rename(temporary, argv[1])) return 1;

  static const int orders[] = {INT_MIN, -7, -1, 0, 1, 2, 30, INT_MAX};
  /* Zeros, subnormals, normals, the largest, infinities and NaNs of both
     signs. */
  static const uint32_t arguments[] = {0x00000000, 0x80000000, 0x00000001, 0x807fffff, 0x3dcccccd,
                                       0x3f800000, 0xc06ccccd, 0x7f7fffff, 0xff7fffff, 0x7f800000,
                                       0xff800000, 0x7fc00000, 0xffc00001};
  /* What yn returns: doubles that no float equals, a negative zero, an
     infinity, and both kinds of NaN (which is signalling depends on the
     target), so that a result that is narrowed, rounded or computed with
     is seen. */
  static const uint64_t results[] = {0x3ff0000000000001, 0x8000000000000000, 0xfff0000000000000,
                                     0x7ff0000000000001, 0x7ff8000000000001, 0xfe6f7c5e7d2a3b1c};
  int status = 0, call = 0;
  for (size_t i = 0; i < sizeof orders / sizeof *orders; i++)
    for (size_t j = 0; j < sizeof arguments / sizeof *arguments; j++, call++) {
      *n = orders[i];
      memcpy(x, &arguments[j], sizeof *x);
      volatile float argument = *x;
      double widened = argument;
      yn_result = double_of_bits(results[call % (sizeof results / sizeof *results)]);
      double expected = pass(yn_result);
      int calls = yn_calls;
      call_besyn(besyn, n, x);
      /* Each fault after the rule it breaks (check_trace.sh). */
      const char *fault = NULL;
      if (yn_calls != calls + 1)
        fault = "yn: yn is not called once";
      else if (yn_n != orders[i])
        fault = "yn: yn is not given n";
      else if (bits_of_double(yn_x) != bits_of_double(widened))
        fault = "yn: yn is not given x widened";
      else if (bits_of_double(result) != bits_of_double(expected))
        fault = "result: yn's result is not returned";
      else if (*n != orders[i] || memcmp(x, &arguments[j], sizeof *x))
        fault = "write: n or x changed";
      printf("call %d: n=%d x=0x%08jx%s%s\n", call, orders[i], (uintmax_t)arguments[j],
             fault ? ": FAIL: " : "", fault ? fault : "");
      if (fault) status = 1;
    }
  /* Where a signalling NaN comes back quiet from a plain return (x87 and
     m68k load it quiet), arithmetic on the result that keeps every value
     cannot be told from none, by this driver or by any caller. */
  for (size_t k = 0; k < sizeof results / sizeof *results; k++)
    if (bits_of_double(pass(double_of_bits(results[k]))) != results[k]) {
      printf("note: a signalling NaN result returns quiet\n");
      break;
    }
  return status;
}
