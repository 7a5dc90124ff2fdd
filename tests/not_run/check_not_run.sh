#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What a stand-in (not_run.sh) decides, case by case: whether the
# requirement is set, what apt's lists know (a fake apt-cache on PATH
# answers madison for the packages it is told of, as the real one prints
# them), and which packages the stand-in names. Each case gives the exit
# status and a piece of what the stand-in must say.
#
# usage: check_not_run.sh NOT_RUN_SH WORK
set -u
stand_in=$1 work=$2
rm -rf "$work" && mkdir -p "$work/apt" "$work/no-apt" || exit 1

cat > "$work/apt/apt-cache" << 'EOF'
#!/bin/sh
# madison PACKAGE...: a line for each PACKAGE in FAKE_APT_KNOWN.
[ "$1" = madison ] || exit 100
shift
for p; do
  case " $FAKE_APT_KNOWN " in
    *" $p "*) printf '%10s | 1.0-1 | http://archive.invalid/debian fake/main amd64 Packages\n' "$p" ;;
  esac
done
EOF
chmod +x "$work/apt/apt-cache"
# A PATH with what the stand-in runs, but no apt-cache.
for tool in sh awk grep dirname; do
  ln -s "$(command -v "$tool")" "$work/no-apt/$tool" || exit 1
done

# REQUIRE|APT|PACKAGES|STATUS|SAYS. REQUIRE: BESYN_REQUIRE_ALL_TESTS ("-"
# unset). APT: the packages apt's lists know, "-" for no apt-cache at all.
cases='-|libc6 flang-21|flang-21|77|t is not run: r
0|libc6 flang-21|flang-21|77|t is not run: r
1|libc6||1|every test is required
1|libc6 flang-21|flang-21|1|this release has flang-21
1|libc6|flang-21|77|not required, since this release has no package flang-21
1|libc6 flang-21|flang-21 fortran-fpm|77|no package fortran-fpm
1|libc6 flang-21 fortran-fpm|flang-21 fortran-fpm|1|this release has flang-21 fortran-fpm
1|libc6|uftrace-tracer|1|no Debian release has a package uftrace-tracer
1|libc6|flang-21 uftrace-tracer|1|no Debian release has a package uftrace-tracer
-|libc6|uftrace-tracer|77|t is not run: r
1||flang-21|1|know no libc6
1|-|flang-21|1|no apt-cache
-|-|--unavailable|77|t is not run: r'
# --unavailable names the tool that was found: one that is not there is
# missing, and is required (a tool merely not installed passes for nothing).
cases="$cases
1|-|--unavailable $work/apt/apt-cache|77|no package of this release can do it
1|-|--unavailable $work/qemu-gone|1|qemu-gone is not there
1|-|--unavailable $work|1|is not there
1|-|--unavailable|1|no tool is not there"

status=0
printf '%s\n' "$cases" | {
  while IFS='|' read -r require apt packages want says; do
    if [ "$apt" = - ]; then path=$work/no-apt; else path=$work/apt:$PATH; fi
    # PACKAGES is a list of names, split at blanks.
    # shellcheck disable=SC2086
    if [ "$require" = - ]; then
      out=$(env -u BESYN_REQUIRE_ALL_TESTS PATH="$path" FAKE_APT_KNOWN="$apt" \
        sh "$stand_in" t r $packages 2>&1)
    else
      out=$(env BESYN_REQUIRE_ALL_TESTS="$require" PATH="$path" FAKE_APT_KNOWN="$apt" \
        sh "$stand_in" t r $packages 2>&1)
    fi
    got=$?
    case $out in
      *"$says"*) said=yes ;;
      *) said=no ;;
    esac
    if [ "$got" = "$want" ] && [ $said = yes ]; then
      verdict=ok
    else
      verdict=FAIL
      status=1
    fi
    printf '%s: require=%s apt=[%s] packages=[%s]: exit %s (want %s): %s\n' \
      "$verdict" "$require" "$apt" "$packages" "$got" "$want" "$out"
  done
  exit $status
}
