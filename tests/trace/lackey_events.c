/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

/*
 * The trace plugin's events (plugin.c) from valgrind's lackey instead of
 * qemu, for where no qemu-user loads the plugin: it takes qemu's place in
 * check_trace.sh, runs the program under lackey, which logs the address of
 * every instruction run and every load and store with its size, and turns
 * that log, with the driver's announcement, into the same events by the
 * same rules as the plugin. Unlike the plugin it sees no memory's value, so
 * a load from data is never an "address" (the GOTs that stay writable are
 * MIPS's, where Debian packages no valgrind).
 *
 * valgrind's optimiser can merge or drop guest accesses (a second volatile
 * read of the same address, seen on arm64), and following a jump into the
 * next block hides nothing but would reorder nothing either: both are off,
 * so that each access is logged as the instruction makes it.
 *
 * usage: lackey_events -plugin ANY,in=FILE,out=FILE VALGRIND PROGRAM [ARGS...]
 *   exits with PROGRAM's status.
 */
#define _POSIX_C_SOURCE 200809L
#include <inttypes.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

struct range {
  uint64_t lo, hi; /* [lo, hi) */
  const char *kind;
};

static FILE *out;
static struct range besyn, caller, n_at, x_at;
static struct range code[16];
static size_t n_code;
static struct range memory[256];
static size_t n_memory;

static bool in(const struct range *r, uint64_t a) { return a >= r->lo && a < r->hi; }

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

static const char *code_at(uint64_t pc) {
  for (size_t i = 0; i < n_code; i++)
    if (in(&code[i], pc)) return code[i].kind;
  return NULL;
}

static const char *classify(uint64_t vaddr, uint64_t size) {
  if (vaddr < n_at.hi && vaddr + size > n_at.lo) return "n";
  if (vaddr < x_at.hi && vaddr + size > x_at.lo) return "x";
  for (size_t i = 0; i < n_memory; i++)
    if (in(&memory[i], vaddr)) return memory[i].kind;
  return "other";
}

/* The plugin's state, and its PC thunk: see plugin.c. */
enum where { IDLE, INSIDE, OUTSIDE };
static enum where where = IDLE;
static const char *reached;
static bool straight;
static uint64_t pushed_at, pushed_size;
static const char *pushed_kind;
static uint64_t steps;
static bool thunk;
static uint64_t thunk_pc[2], thunk_loads[2];
static uint64_t running;

static void on_insn(uint64_t pc) {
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

static void on_access(uint64_t vaddr, uint64_t size, bool store) {
  if (where == OUTSIDE) {
    if (!thunk) return;
    if (store || vaddr != pushed_at || size != pushed_size || steps > 2)
      thunk = false;
    else
      thunk_loads[steps - 1]++;
    return;
  }
  if (where != INSIDE) return;
  const char *what = classify(vaddr, size);
  if (store) pushed_at = vaddr, pushed_size = size, pushed_kind = what;
  fprintf(out, "%s %s %" PRIu64 " at %" PRIx64 "\n", store ? "store" : "load", what, size, running);
}

/* Lackey's lines: "I  ADDR,SIZE" an instruction, " L ADDR,SIZE" a load,
   " S ..." a store, " M ..." both (a read-modify-write), in the order run;
   its own messages begin with "==". */
static void convert(FILE *log) {
  char line[4096];
  while (fgets(line, sizeof line, log)) {
    char kind = line[0] == 'I' && line[1] == ' ' ? 'I' : line[0] == ' ' ? line[1] : 0;
    if ((kind != 'I' && kind != 'L' && kind != 'S' && kind != 'M') || line[2] != ' ') continue;
    char *end;
    uint64_t address = strtoull(line + 2, &end, 16);
    if (*end != ',') continue;
    uint64_t size = strtoull(end + 1, NULL, 10);
    if (kind == 'I')
      on_insn(address);
    else {
      if (kind != 'S') on_access(address, size, false);
      if (kind != 'L') on_access(address, size, true);
    }
  }
}

int main(int argc, char **argv) {
  const char *in_path = NULL, *out_path = NULL;
  if (argc >= 5 && !strcmp(argv[1], "-plugin"))
    for (char *option = strtok(argv[2], ","); option; option = strtok(NULL, ",")) {
      if (!strncmp(option, "in=", 3)) in_path = option + 3;
      if (!strncmp(option, "out=", 4)) out_path = option + 4;
    }
  if (!in_path || !out_path) {
    fprintf(stderr,
            "usage: lackey_events -plugin ANY,in=FILE,out=FILE VALGRIND PROGRAM [ARGS...]\n");
    return 2;
  }
  size_t length = strlen(out_path) + sizeof ".lackey";
  char *log_path = malloc(length), *log_option = malloc(length + sizeof "--log-file=");
  char **command = calloc((size_t)argc + 4, sizeof *command);
  if (!log_path || !log_option || !command) return 2;
  snprintf(log_path, length, "%s.lackey", out_path);
  snprintf(log_option, length + sizeof "--log-file=", "--log-file=%s", log_path);
  char *options[] = {
      argv[3],   "--tool=lackey", "--trace-mem=yes", "--vex-iropt-level=0", "--vex-guest-chase=no",
      log_option};
  size_t k = 0;
  for (; k < sizeof options / sizeof *options; k++) command[k] = options[k];
  for (int i = 4; i < argc; i++) command[k++] = argv[i];

  fflush(NULL);
  pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execv(command[0], command);
    perror(command[0]);
    _exit(127);
  }
  int status;
  if (waitpid(child, &status, 0) < 0) return 2;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

  FILE *log = fopen(log_path, "r");
  if (!(out = fopen(out_path, "w"))) return 2;
  if (!read_announcement(in_path))
    fputs("unannounced\n", out);
  else if (log)
    convert(log);
  if (fclose(out)) return 2;
  if (log) {
    /* valgrind's own messages, where the program failed. */
    if (code) {
      char line[256];
      rewind(log);
      while (fgets(line, sizeof line, log))
        if (!strncmp(line, "==", 2)) fputs(line, stderr);
    }
    fclose(log);
    remove(log_path);
  }
  return code;
}
