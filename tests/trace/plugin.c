/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * A qemu-user TCG plugin that records what besyn_'s own instructions do,
 * for check_trace.sh: the trace's events (events.h) from what qemu runs.
 * It alone sees memory's values, and so tells an "address" load.
 *
 * usage: qemu-<arch> -plugin libbesyn_trace.so,in=FILE,out=FILE PROGRAM...
 *
 * qemu.org documents the plugin API ("TCG Plugins"); no binary package
 * ships its header, so the few declarations used here are written out:
 * those of API version 1 (qemu 4.2 to 7.2), which qemu checks when it
 * loads the plugin, and whose values the plugin checks as it runs.
 */
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "events.h"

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

static const char *in_path;
static bool announced;

/* qemu-user keeps the guest's memory at a fixed offset in its own. */
static uintptr_t guest_base;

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

static void on_insn(unsigned int vcpu, void *userdata) {
  (void)vcpu;
  if (announced) event_insn((uintptr_t)userdata);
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
  /* qemu 7.2 can call an instruction's memory callback again for
     accesses of code run after it, where that instruction ends a
     translation block in a branch's delay slot (MIPS). */
  if (!announced || (uintptr_t)userdata != running) return;
  check_declarations(info);
  uint64_t size = UINT64_C(1) << qemu_plugin_mem_size_shift(info);
  event_access(vaddr, size, qemu_plugin_mem_is_store(info), qemu_plugin_mem_is_big_endian(info));
}

/* Every instruction is instrumented from the start, and the callbacks do
   nothing until the announcement is read: code first translated before it
   (start-up, the C library's functions the driver itself called) is
   still seen when besyn_ reaches it. besyn_'s own code is translated
   after the announcement, at its first call. */
static void on_translation(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
  (void)id;
  if (!announced) announced = read_announcement(in_path);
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
