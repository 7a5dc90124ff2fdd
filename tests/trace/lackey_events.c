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
 * same rules as the plugin (events.h). Unlike the plugin it sees no
 * memory's value, so a load from data is never an "address" (the GOTs
 * that stay writable are MIPS's, where Debian packages no valgrind).
 *
 * valgrind's optimiser can merge or drop guest accesses (a second volatile
 * read of the same address, seen on arm64), and following a jump into the
 * next block hides nothing but would reorder nothing either: both are off,
 * so that each access is logged as the instruction makes it.
 * Load-linked and store-conditional pairs (AArch64's ldxr/stxr, which
 * the C library's start-up runs) are emulated by a load and a
 * compare-and-swap: with lackey's calls between the two, under qemu-user
 * the store never succeeded and the program never ended.
 *
 * usage: lackey_events -plugin ANY,in=FILE,out=FILE VALGRIND PROGRAM [ARGS...]
 *   exits with PROGRAM's status.
 */
#define _POSIX_C_SOURCE 200809L
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "events.h"

static bool holds_address(uint64_t vaddr, uint64_t size, bool big_endian) {
  (void)vaddr, (void)size, (void)big_endian;
  return false;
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
      event_insn(address);
    else {
      if (kind != 'S') event_access(address, size, false, false);
      if (kind != 'L') event_access(address, size, true, false);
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
  char *options[] = {argv[3],
                     "--tool=lackey",
                     "--trace-mem=yes",
                     "--vex-iropt-level=0",
                     "--vex-guest-chase=no",
                     "--sim-hints=fallback-llsc",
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
