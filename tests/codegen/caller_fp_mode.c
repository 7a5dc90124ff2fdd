/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/* A plain C caller, built without fast-math, loads libbesyn.so (the path in
 * argv[1]): its whole floating-point state stays as it was, and a call
 * leaves it as a call of yn does.
 *
 * The state is read every way the target offers: the rounding mode, the
 * raised flags and the enabled traps through <fenv.h>; on x86 the x87
 * control word (precision, rounding, trap masks) and MXCSR (flush-to-zero,
 * denormals-are-zero, trap masks, flags) themselves; elsewhere the bytes of
 * fegetenv, which there hold the control and status registers (x86's and
 * m68k's also the address of the last FP instruction, hppa's its exception
 * registers: there they are not compared). The library is loaded in a
 * state that is not the default one (another rounding mode, a flag raised,
 * a trap enabled, where the target has them), so that one that resets the
 * state on loading fails as well as one that sets a mode of its own:
 * crtfastmath.o's flush-to-zero, crtprec64.o's 53-bit x87 precision (then
 * 1 + 0x1p-60L == 1).
 *
 * Subnormals are checked as before: neither flushed nor read as zero, and
 * besyn_ of a subnormal argument is yn of it, bit for bit. Bits are compared
 * as integers: a comparison of doubles would itself read subnormals as
 * zero. */
#define _GNU_SOURCE /* fegetexcept, feenableexcept */
#include <dlfcn.h>
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#if defined(__i386__) || defined(__x86_64__)
#define X87 1
#elif !defined(__m68k__) && !defined(__hppa__)
#define ENV_BYTES 1
#endif

#ifdef ENV_BYTES
/* Fields of the status register that FP instructions set as they go (not
 * sticky flags, nor modes): the Cause fields of MIPS, SuperH and LoongArch,
 * SPARC's current exceptions and trap type, 32-bit ARM's comparison flags,
 * POWER's FR, FI and result class. Cleared before the bytes are compared. */
static void drop_per_instruction_bits(fenv_t *env) {
  uint64_t mask = 0;
#if defined(__mips__) || defined(__sh__)
  mask = 0x3f000;
#elif defined(__loongarch__)
  mask = 0x1f000000;
#elif defined(__sparc__)
  mask = 0x1c01f;
#elif defined(__arm__)
  mask = 0xf0000000u;
#elif defined(__powerpc__)
  mask = 0x7f000;
#endif
  if (sizeof *env == sizeof(uint32_t)) {
    uint32_t u;
    memcpy(&u, env, sizeof u);
    u &= ~(uint32_t)mask;
    memcpy(env, &u, sizeof u);
  } else if (sizeof *env == sizeof(uint64_t)) {
    uint64_t u;
    memcpy(&u, env, sizeof u);
    u &= ~mask;
    memcpy(env, &u, sizeof u);
  }
}
#endif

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

struct fp_state {
  int round, flags, traps;
  int long_double_exact; /* 1 + 0x1p-60L != 1, where long double has the bits */
#ifdef X87
  unsigned short x87_cw;
  unsigned int mxcsr;
  int has_mxcsr;
#endif
#ifdef ENV_BYTES
  unsigned char env[sizeof(fenv_t)];
#endif
};

#ifdef X87
static int has_sse(void) {
#ifdef __x86_64__
  return 1;
#else
  return __builtin_cpu_supports("sse");
#endif
}
#endif

/* Reads the state; changes none of it. */
static void get_state(struct fp_state *s) {
  memset(s, 0, sizeof *s);
  s->round = fegetround();
  s->flags = fetestexcept(FE_ALL_EXCEPT);
#ifdef __GLIBC__
  s->traps = fegetexcept();
#endif
#ifdef X87
  __asm__ volatile("fnstcw %0" : "=m"(s->x87_cw));
  s->has_mxcsr = has_sse();
  if (s->has_mxcsr) __asm__ volatile("stmxcsr %0" : "=m"(s->mxcsr));
#endif
#ifdef ENV_BYTES
  {
    fenv_t env;
    memset(&env, 0, sizeof env);
    fegetenv(&env);
    drop_per_instruction_bits(&env);
    memcpy(s->env, &env, sizeof env);
  }
#endif
#if LDBL_MANT_DIG >= 61
  {
    /* What a user sees of the x87 precision; the state it changes (the
     * flags) is put back. */
    fenv_t saved;
    volatile long double one = 1, eps = 0x1p-60L, sum;
    fegetenv(&saved);
    sum = one + eps;
    s->long_double_exact = sum != one;
    fesetenv(&saved);
  }
#endif
}

/* Prints every difference; returns whether there was none. */
static int same_state(const struct fp_state *want, const struct fp_state *got, const char *what) {
  int ok = 1;
#define DIFFERS(field, fmt)                                                                  \
  if (want->field != got->field) {                                                           \
    printf("FAIL: %s: " #field " is " fmt ", was " fmt "\n", what, got->field, want->field); \
    ok = 0;                                                                                  \
  }
  DIFFERS(round, "%#x")
  DIFFERS(flags, "%#x")
  DIFFERS(traps, "%#x")
  DIFFERS(long_double_exact, "%d")
#ifdef X87
  DIFFERS(x87_cw, "%#06x")
  DIFFERS(mxcsr, "%#010x")
#endif
#undef DIFFERS
#ifdef ENV_BYTES
  if (memcmp(want->env, got->env, sizeof want->env) != 0) {
    printf("FAIL: %s: the bytes of fegetenv differ:", what);
    for (size_t i = 0; i < sizeof want->env; ++i) printf(" %02x/%02x", want->env[i], got->env[i]);
    printf(" (now/before)\n");
    ok = 0;
  }
#endif
  return ok;
}

/* The state the library is loaded and called in: rounding downward, FE_INEXACT
 * raised and FE_DIVBYZERO trapping, each where this target has it. */
static int entry_round = FE_TONEAREST, entry_flags = 0, entry_traps = 0;

static void choose_entry_state(void) {
#ifdef FE_DOWNWARD
  if (fesetround(FE_DOWNWARD) == 0 && fegetround() == FE_DOWNWARD) entry_round = FE_DOWNWARD;
  fesetround(FE_TONEAREST);
#endif
  feclearexcept(FE_ALL_EXCEPT);
  feraiseexcept(FE_INEXACT);
  entry_flags = fetestexcept(FE_INEXACT);
  feclearexcept(FE_ALL_EXCEPT);
#ifdef __GLIBC__
  if (feenableexcept(FE_DIVBYZERO) != -1) entry_traps = fegetexcept() & FE_DIVBYZERO;
  fedisableexcept(FE_ALL_EXCEPT);
#endif
  printf("entry state: rounding %#x, flags %#x, traps %#x\n", entry_round, entry_flags,
         entry_traps);
}

static void enter(void) {
  fesetround(entry_round);
  feclearexcept(FE_ALL_EXCEPT);
  if (entry_flags) feraiseexcept(entry_flags);
#ifdef __GLIBC__
  fedisableexcept(FE_ALL_EXCEPT);
  if (entry_traps) feenableexcept(entry_traps);
#endif
}

static void leave(void) {
#ifdef __GLIBC__
  fedisableexcept(FE_ALL_EXCEPT);
#endif
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s libbesyn.so\n", argv[0]);
    return 2;
  }
  if (!subnormals_work("before loading the library (this program's own build)")) return 1;
  choose_entry_state();

  struct fp_state before, after;
  enter();
  get_state(&before);
#if LDBL_MANT_DIG >= 61
  if (!before.long_double_exact) {
    printf("FAIL: this program's own long double has not its %d bits\n", LDBL_MANT_DIG);
    return 1;
  }
#endif
  void *lib = dlopen(argv[1], RTLD_NOW);
  get_state(&after);
  leave();
  if (!lib) {
    printf("FAIL: %s\n", dlerror());
    return 1;
  }
  int ok = same_state(&before, &after, "after loading the library");
  if (!subnormals_work("after loading the library")) ok = 0;
  /* The calls below would trap on a state that lost subnormals. */
  if (!ok) return 1;

  double (*besyn)(const int *, const float *);
  *(void **)&besyn = dlsym(lib, "besyn_");
  if (!besyn) {
    printf("FAIL: no besyn_ in %s\n", argv[1]);
    return 1;
  }

  /* Each call against yn's from the same state: an ordinary value, the
   * subnormal argument, a result that overflows. */
  static const struct {
    int n;
    float x;
  } calls[] = {{2, 1.5f}, {0, 1e-40f}, {300, 1e-10f}};
  for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    volatile int n = calls[i].n;
    volatile float x = calls[i].x;
    volatile double want, got;
    struct fp_state after_yn, after_besyn;
    int vn = n;
    float vx = x;
    char what[80];
    enter();
    want = yn(n, x);
    get_state(&after_yn);
    enter();
    got = besyn(&vn, &vx);
    get_state(&after_besyn);
    leave();
    snprintf(what, sizeof what, "besyn_(%d, %a) against yn", calls[i].n, (double)calls[i].x);
    if (!same_state(&after_yn, &after_besyn, what)) ok = 0;
    if (bits(got) != bits(want)) {
      printf("FAIL: besyn_(%d, %a) = %a, yn gives %a\n", calls[i].n, (double)calls[i].x, got, want);
      ok = 0;
    }
  }
  if (!ok) return 1;
  printf(
      "floating-point state kept on loading and as yn keeps it on calls; "
      "subnormals kept\n");
  return 0;
}
