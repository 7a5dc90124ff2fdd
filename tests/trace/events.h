/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * The trace's events, for check_trace.sh, from what runs: the rules both
 * producers apply, the qemu-user plugin (plugin.c) and the converter of
 * valgrind lackey's log (lackey_events.c), each of which includes this
 * file once and feeds it every instruction run (event_insn) and every
 * access it makes (event_access), in the order run. The driver program
 * (driver.c) announces, in a file read before besyn_ first runs, where
 * besyn_'s code lies, the code of its caller, of yn and of the profiler
 * hooks, the addresses of n and x, and the program's memory: its stack,
 * its read-only and its writable segments. One line a step of each call:
 *
 *   enter                       besyn_ is entered from outside
 *   load|store WHERE SIZE       an access by one of besyn_'s instructions
 *                               (or of a PC thunk it calls, below);
 *                               WHERE: n, x, stack, readonly, data, other,
 *                               or address: a load from data of a value
 *                               that is an address in a loaded object (a
 *                               GOT entry where the GOT stays writable)
 *   call hook|widen|yn|other    control left besyn_ and came back; the
 *                               announced code it reached first
 *   return                      control went straight back to the caller
 *   tail yn|other               control went back to the caller through
 *                               other code, which reached yn or nothing
 *
 * The producer defines holds_address, which sees memory's values or not.
 */
#include <inttypes.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

struct range {
  uint64_t lo, hi; /* [lo, hi) */
  const char *kind;
};

static FILE *out;
static struct range besyn, caller, n_at, x_at;
/* Code that besyn_ may reach: the hooks, yn, soft float's widening. */
static struct range code[16];
static size_t n_code;
/* The first match wins: RELRO before the writable segment it lies in. */
static struct range memory[256];
static size_t n_memory;

static bool in(const struct range *r, uint64_t a) { return a >= r->lo && a < r->hi; }

/* Whether the SIZE bytes loaded from data at VADDR hold an address in a
   loaded object (any announced memory but the stack). */
static bool holds_address(uint64_t vaddr, uint64_t size, bool big_endian);

/* The driver writes the file whole and renames it into place. Whether it
   announced besyn_. */
static bool read_announcement(const char *path) {
  FILE *f = fopen(path, "r");
  if (!f) return false;
  char kind[32];
  uint64_t lo, hi;
  while (fscanf(f, "%31s %" SCNx64 " %" SCNx64, kind, &lo, &hi) == 3) {
    struct range r = {lo, hi, NULL};
    if (!strcmp(kind, "besyn"))
      besyn = r;
    else if (!strcmp(kind, "caller"))
      caller = r;
    else if (!strcmp(kind, "n"))
      n_at = r;
    else if (!strcmp(kind, "x"))
      x_at = r;
    else if (!strcmp(kind, "yn") || !strcmp(kind, "hook") || !strcmp(kind, "widen")) {
      if (n_code < sizeof code / sizeof *code) {
        r.kind = !strcmp(kind, "yn") ? "yn" : !strcmp(kind, "hook") ? "hook" : "widen";
        code[n_code++] = r;
      }
    } else if (n_memory < sizeof memory / sizeof *memory) {
      r.kind = !strcmp(kind, "stack") ? "stack" : !strcmp(kind, "readonly") ? "readonly" : "data";
      memory[n_memory++] = r;
    }
  }
  fclose(f);
  return besyn.hi > besyn.lo;
}

/* A function may be entered past its first instruction (64-bit POWER's
   local entry points): any of its code counts. */
static const char *code_at(uint64_t pc) {
  for (size_t i = 0; i < n_code; i++)
    if (in(&code[i], pc)) return code[i].kind;
  return NULL;
}

/* What an access touches. Any overlap with an argument counts as an
   access through its address. */
static const char *classify(uint64_t vaddr, uint64_t size, bool store, bool big_endian) {
  if (vaddr < n_at.hi && vaddr + size > n_at.lo) return "n";
  if (vaddr < x_at.hi && vaddr + size > x_at.lo) return "x";
  for (size_t i = 0; i < n_memory; i++)
    if (in(&memory[i], vaddr)) {
      if (!strcmp(memory[i].kind, "data") && !store && holds_address(vaddr, size, big_endian))
        return "address";
      return memory[i].kind;
    }
  return "other";
}

enum where { IDLE, INSIDE, OUTSIDE };
static enum where where = IDLE;
static const char *reached; /* what the current excursion reached first */
static bool straight;       /* it went straight to the caller */

/* A PC thunk (i686's __x86.get_pc_thunk.*: load the return address into a
   register, return) counts as besyn_'s own code: an excursion of two
   instructions of no announced code, each of which only loads the slot
   that the instruction leaving besyn_ stored last. Its loads are
   reported as besyn_'s. Anything else that is called is a call. */
static uint64_t pushed_at, pushed_size; /* the last store of besyn_'s instruction */
static const char *pushed_kind;
static uint64_t steps; /* instructions run in this excursion */
static bool thunk;     /* the excursion may be a PC thunk */
static uint64_t thunk_pc[2], thunk_loads[2];

/* The instruction that runs, whose accesses follow. */
static uint64_t running;

static void event_insn(uint64_t pc) {
  running = pc;
  if (in(&besyn, pc)) {
    if (where == IDLE) fputs("enter\n", out);
    if (where == OUTSIDE) {
      if (thunk && steps == 2 && thunk_loads[0] == 1 && thunk_loads[1] == 1)
        for (int i = 0; i < 2; i++)
          fprintf(out, "load %s %" PRIu64 " at %" PRIx64 "\n", pushed_kind, pushed_size,
                  thunk_pc[i]);
      else
        fprintf(out, "call %s\n", reached ? reached : "other");
    }
    where = INSIDE;
    pushed_size = 0;
    return;
  }
  if (where == INSIDE) {
    where = OUTSIDE;
    reached = NULL;
    straight = in(&caller, pc);
    steps = 0;
    thunk = pushed_size != 0;
  }
  if (where != OUTSIDE) return;
  if (!reached) reached = code_at(pc);
  if (steps < 2) {
    thunk_pc[steps] = pc;
    thunk_loads[steps] = 0;
  }
  if (++steps > 2 || code_at(pc)) thunk = false;
  if (in(&caller, pc)) {
    if (straight)
      fputs("return\n", out);
    else
      fprintf(out, "tail %s\n", reached ? reached : "other");
    where = IDLE;
  }
}

/* An access of the running instruction; BIG_ENDIAN: the order of its
   bytes, for holds_address. */
static void event_access(uint64_t vaddr, uint64_t size, bool store, bool big_endian) {
  if (where == OUTSIDE) {
    if (!thunk) return;
    if (store || vaddr != pushed_at || size != pushed_size || steps > 2)
      thunk = false;
    else
      thunk_loads[steps - 1]++;
    return;
  }
  if (where != INSIDE) return;
  const char *what = classify(vaddr, size, store, big_endian);
  if (store) pushed_at = vaddr, pushed_size = size, pushed_kind = what;
  fprintf(out, "%s %s %" PRIu64 " at %" PRIx64 "\n", store ? "store" : "load", what, size, running);
}
