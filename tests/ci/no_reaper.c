/*
 * SPDX-FileCopyrightText: 2026 The besyn developers
 *
 * SPDX-License-Identifier: MIT
 */

// Runs a command as the reaper of its orphans (a Linux child subreaper)
// that reaps none of them: the orphans of what the command starts stay
// zombies until this exits, as under a PID 1 that never reaps, in a root
// without an init. Exits with the command's status.
//
// usage: no_reaper COMMAND [ARG...]
#include <errno.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 2) {
    fputs("usage: no_reaper COMMAND [ARG...]\n", stderr);
    return 2;
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    perror("no_reaper: prctl(PR_SET_CHILD_SUBREAPER)");
    return 2;
  }
  pid_t pid = fork();
  if (pid < 0) {
    perror("no_reaper: fork");
    return 2;
  }
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    perror(argv[1]);
    _exit(127);
  }
  // This child alone: waitpid(-1) would reap the orphans too.
  int status;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      perror("no_reaper: waitpid");
      return 2;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
