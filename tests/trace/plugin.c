/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * A qemu-user TCG plugin that records what besyn_'s own instructions do,
 * for check_trace.sh. The driver program (driver.c) announces, in a file
 * the plugin reads before besyn_ first runs, where besyn_'s code lies, the
 * code of its caller, of yn and of the profiler hooks, the addresses of n
 * and x, and the program's memory: its stack, its read-only and its
 * writable segments. The plugin writes one line a step of each call:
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
 * usage: qemu-<arch> -plugin libbesyn_trace.so,in=FILE,out=FILE PROGRAM...
 *
 * qemu.org documents the plugin API ("TCG Plugins"); no binary package
 * ships its header, so the few declarations used here are written out:
 * those of API version 1 (qemu 4.2 to 7.2), which qemu checks when it
 * loads the plugin, and whose values the plugin checks as it runs.
 */
#include <inttypes.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

typedef uint64_t qemu_plugin_id_t;
typedef uint32_t qemu_plugin_meminfo_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
/* Checked against the qemu that runs at each access (check_declarations).
   Only the registration for both kinds is used: qemu 7.2 filters one for
   a single kind against the access's kind plus one, so that, measured,
   one for QEMU_PLUGIN_MEM_R alone gets besyn_'s stores and none of its
   loads, and one for QEMU_PLUGIN_MEM_W alone gets both. */
enum qemu_plugin_mem_rw {
  QEMU_PLUGIN_MEM_R = 1,
  QEMU_PLUGIN_MEM_W = 2,
  QEMU_PLUGIN_MEM_RW = QEMU_PLUGIN_MEM_R | QEMU_PLUGIN_MEM_W
};
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu, void *userdata);
typedef void (*qemu_plugin_vcpu_mem_cb_t)(unsigned int vcpu, qemu_plugin_meminfo_t info,
                                          uint64_t vaddr, void *userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn *insn);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn *insn,
                                            qemu_plugin_vcpu_udata_cb_t cb,
                                            enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_vcpu_mem_cb(struct qemu_plugin_insn *insn, qemu_plugin_vcpu_mem_cb_t cb,
                                      enum qemu_plugin_cb_flags flags, enum qemu_plugin_mem_rw rw,
                                      void *userdata);
unsigned int qemu_plugin_mem_size_shift(qemu_plugin_meminfo_t info);
bool qemu_plugin_mem_is_store(qemu_plugin_meminfo_t info);
bool qemu_plugin_mem_is_big_endian(qemu_plugin_meminfo_t info);
void *qemu_plugin_insn_haddr(const struct qemu_plugin_insn *insn);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);

EXPORT int qemu_plugin_version = 1;

struct range {
  uint64_t lo, hi; /* [lo, hi) */
  const char *kind;
};

static const char *in_path;
static FILE *out;
static bool announced;
static struct range besyn, caller, n_at, x_at;
/* Code that besyn_ may reach: the hooks, yn, soft float's widening. */
static struct range code[16];
static size_t n_code;
/* The first match wins: RELRO before the writable segment it lies in. */
static struct range memory[256];
static size_t n_memory;

enum where { IDLE, INSIDE, OUTSIDE };
static enum where where = IDLE;
static const char *reached; /* what the current excursion reached first */
static bool straight;       /* it went straight to the caller */

/* qemu-user keeps the guest's memory at a fixed offset in its own. */
static uintptr_t guest_base;

static bool in(const struct range *r, uint64_t a) { return a >= r->lo && a < r->hi; }

/* The value of SIZE bytes at VADDR, read as an address: a loaded
   object's, or not. */
static bool holds_address(uint64_t vaddr, uint64_t size, bool big_endian) {
  if (size != 4 && size != 8) return false;
  const unsigned char *p = (const unsigned char *)(uintptr_t)(vaddr + guest_base);
  uint64_t value = 0;
  for (uint64_t i = 0; i < size; i++)
    value |= (uint64_t)p[big_endian ? size - 1 - i : i] << (8 * i);
  for (size_t i = 0; i < n_memory; i++)
    if (strcmp(memory[i].kind, "stack") && in(&memory[i], value)) return true;
  return false;
}

/* The driver writes the file whole and renames it into place. */
static void read_announcement(void) {
  FILE *f = fopen(in_path, "r");
  if (!f) return;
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
  announced = besyn.hi > besyn.lo;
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

/* The instruction that runs: qemu 7.2 can call an instruction's memory
   callback again for accesses of code run after it, where that
   instruction ends a translation block in a branch's delay slot (MIPS). */
static uint64_t running;

static void on_insn(unsigned int vcpu, void *userdata) {
  (void)vcpu;
  if (!announced) return;
  uint64_t pc = (uintptr_t)userdata;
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

/* qemu 7.2 passes an access's kind, its own value of QEMU_PLUGIN_MEM_R or
   _W, in the bits of its information above the lowest 16: the values
   declared above, against those of the qemu that runs. A mismatch is
   reported once, and fails the check. */
static void check_declarations(qemu_plugin_meminfo_t info) {
  static bool reported;
  bool store = qemu_plugin_mem_is_store(info);
  unsigned int kind = info >> 16, declared = store ? QEMU_PLUGIN_MEM_W : QEMU_PLUGIN_MEM_R;
  if (kind == declared || reported) return;
  fprintf(out, "declaration %s is %u in this qemu, declared %u\n",
          store ? "QEMU_PLUGIN_MEM_W" : "QEMU_PLUGIN_MEM_R", kind, declared);
  reported = true;
}

static void on_access(unsigned int vcpu, qemu_plugin_meminfo_t info, uint64_t vaddr,
                      void *userdata) {
  (void)vcpu;
  if (!announced || (uintptr_t)userdata != running) return;
  check_declarations(info);
  uint64_t size = UINT64_C(1) << qemu_plugin_mem_size_shift(info);
  bool store = qemu_plugin_mem_is_store(info);
  if (where == OUTSIDE) {
    if (!thunk) return;
    if (store || vaddr != pushed_at || size != pushed_size || steps > 2)
      thunk = false;
    else
      thunk_loads[steps - 1]++;
    return;
  }
  if (where != INSIDE) return;
  const char *what = classify(vaddr, size, store, qemu_plugin_mem_is_big_endian(info));
  if (store) pushed_at = vaddr, pushed_size = size, pushed_kind = what;
  fprintf(out, "%s %s %" PRIu64 " at %" PRIx64 "\n", store ? "store" : "load", what, size,
          (uint64_t)(uintptr_t)userdata);
}

/* Every instruction is instrumented from the start, and the callbacks do
   nothing until the announcement is read: code first translated before it
   (start-up, the C library's functions the driver itself called) is
   still seen when besyn_ reaches it. besyn_'s own code is translated
   after the announcement, at its first call. */
static void on_translation(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
  (void)id;
  if (!announced) read_announcement();
  for (size_t i = 0, n = qemu_plugin_tb_n_insns(tb); i < n; i++) {
    struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
    uint64_t pc = qemu_plugin_insn_vaddr(insn);
    void *data = (void *)(uintptr_t)pc;
    guest_base = (uintptr_t)qemu_plugin_insn_haddr(insn) - (uintptr_t)pc;
    qemu_plugin_register_vcpu_insn_exec_cb(insn, on_insn, QEMU_PLUGIN_CB_NO_REGS, data);
    qemu_plugin_register_vcpu_mem_cb(insn, on_access, QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_MEM_RW,
                                     data);
  }
}

static void on_end(qemu_plugin_id_t id, void *userdata) {
  (void)id, (void)userdata;
  if (!announced) fputs("unannounced\n", out);
  fclose(out);
}

EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                               char **argv) {
  (void)info;
  const char *out_path = NULL;
  for (int i = 0; i < argc; i++) {
    if (!strncmp(argv[i], "in=", 3)) in_path = argv[i] + 3;
    if (!strncmp(argv[i], "out=", 4)) out_path = argv[i] + 4;
  }
  if (!in_path || !out_path || !(out = fopen(out_path, "w"))) {
    fprintf(stderr, "besyn trace plugin: usage: in=FILE,out=FILE\n");
    return -1;
  }
  qemu_plugin_register_vcpu_tb_trans_cb(id, on_translation);
  qemu_plugin_register_atexit_cb(id, on_end, NULL);
  return 0;
}
