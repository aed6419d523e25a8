# shellcheck shell=bash
# What every file of fault cases loads: bats-support, bats-assert, and the
# functions that plant a case's fault and run its check. A guard that stops
# early, always succeeds or checks less than it says would go unseen, and
# so would a test whose assertion was loosened: each case plants a fault,
# runs the guard (or the tests) on it, and asserts the exit status and a
# line of the message that must come out.
#
# A case defines check (and, for a broken input, fault), then calls one of
#   edit_case [--unsandboxed] NAME
#       The fault is the patch NAME.patch beside the file of cases. It is applied
#       with `git apply --index` to ROW/tree, a copy of the tracked files,
#       committed there, and printed into the case's output; check runs in
#       that copy, with its own guards.
#   input_case [--unsandboxed] FAULT
#       FAULT, a function or : for none, makes a broken input in ROW; check
#       runs in the checkout, on the builds that CI already has.
# and then asserts on $status and $output, as bats's run leaves them.
# Each runs in .ci/sandbox, where only ROW is writable (and, for an input
# case, the default build, where ctest keeps its logs), unless
# --unsandboxed: the cases of the Debian tools and the README walk, which
# make chroots of their own.
# check and fault run in bash with the guards of .ci/guards, SRC (the
# checkout), ROW (the case's own folder), release and next (this machine's
# release and the one after), and the helpers below; .ci/run exports DEB,
# PACKAGE_TREE and PACKAGE_LOG (the package, the tree and the log of its
# build) for the cases of the package.
# GUARDS_RAN_IN_CI names the file of the guards that CI ran: every guard
# that a case runs must be in it, otherwise CI has stopped running it. It
# must be set; "-" skips that check, for cases run by hand.

load /usr/lib/bats/bats-support/load
load /usr/lib/bats/bats-assert/load

SRC=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
export SRC
# shellcheck source=/dev/null # the machine's own
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
next=trixie
[ "$release" != trixie ] || next=forky
export release next

setup_file() { echo "# $(basename "$BATS_TEST_FILENAME"): started" >&3; }
teardown_file() { echo "# $(basename "$BATS_TEST_FILENAME"): finished" >&3; }

setup() {
  [ -n "${GUARDS_RAN_IN_CI:-}" ] ||
    fail "GUARDS_RAN_IN_CI is not set: name the file of the guards CI ran, or - to skip that check"
  [ "$GUARDS_RAN_IN_CI" = - ] || [ -f "$GUARDS_RAN_IN_CI" ] || fail "GUARDS_RAN_IN_CI names no file: $GUARDS_RAN_IN_CI"
  # Outside /tmp, which the sandbox hides; within a sandbox, in its own
  # temporary folder, which a sandbox inside it keeps in view.
  local parent=/var/tmp
  [ -z "${CIRCLE_AREA_SANDBOX:-}" ] || parent=${TMPDIR:-/tmp}
  ROW=$(mktemp -d "$parent/circle-area-case.XXXXXX")
  export ROW
}
teardown() { rm -rf "$ROW"; }

# The helpers that checks and faults use.
# unpack NAME: the package $DEB, unpacked into ROW/NAME.root for a case to
# edit; pack NAME: that root, packed again as ROW/NAME/<the package's file name>.
unpack() {
  mkdir -p "$ROW/$1.root"
  dpkg-deb -R "$DEB" "$ROW/$1.root"
}
pack() {
  mkdir -p "$ROW/$1"
  dpkg-deb --root-owner-group -b "$ROW/$1.root" "$ROW/$1/$(basename "$DEB")" >/dev/null
}
# wrap NAME SCRIPT: the package with its program moved to
# /usr/bin/circle-area.real and SCRIPT, a shell script, in its place, packed
# as pack NAME does.
wrap() {
  unpack "$1" && mv "$ROW/$1.root/usr/bin/circle-area" "$ROW/$1.root/usr/bin/circle-area.real" &&
    printf '#!/bin/sh\n%s\n' "$2" >"$ROW/$1.root/usr/bin/circle-area" &&
    chmod 0755 "$ROW/$1.root/usr/bin/circle-area" && pack "$1"
}
# quietly COMMAND...: COMMAND, its output shown only when it fails.
quietly() {
  "$@" >"$ROW/quietly.log" 2>&1 || { local s=$?; cat "$ROW/quietly.log"; return "$s"; }
}
# program_build DIR [CMAKE-ARGUMENT...]: the program alone, built in DIR.
program_build() {
  local dir=$1
  shift
  quietly cmake -S . -B "$dir" -DBUILD_TESTING=OFF "$@" && quietly cmake --build "$dir"
}
# suite FILTER: the program of this tree built in b, under the default
# build's test suite, which runs only the tests that FILTER names.
suite() {
  program_build b && CIRCLE_AREA_UNDER_TEST=$PWD/b/circle-area "$SRC/build/tests/circle-area-tests" --gtest_filter="$1"
}

# in_case DIR SANDBOXED FUNCTION [WRITABLE...]: FUNCTION run by bash in DIR,
# with the guards of DIR, in a sandbox where only WRITABLE are, unless
# SANDBOXED is no; stdin empty.
in_case() {
  local dir=$1 sandboxed=$2 function=$3
  shift 3
  # shellcheck disable=SC2163 # the function named, as it should
  export -f "$function" unpack pack wrap quietly program_build suite
  if [ "$sandboxed" = no ]; then
    (cd "$dir" && bash -c ". .ci/guards && $function") </dev/null
  else
    (cd "$dir" && "$SRC/.ci/sandbox" "$@" -- bash -c ". .ci/guards && $function") </dev/null
  fi
}

# ran_in_ci: every guard that the check ran (ROW/guards) ran in CI too.
ran_in_ci() {
  [ "$GUARDS_RAN_IN_CI" != - ] || return 0
  local guard
  while read -r guard; do
    grep -qxF -- "$guard" "$GUARDS_RAN_IN_CI" || fail "CI never ran the guard $guard on the real tree"
  done < <(cat "$ROW/guards" 2>/dev/null || true)
}

edit_case() {
  local sandboxed=yes
  if [ "$1" = --unsandboxed ]; then sandboxed=no; shift; fi
  local patch=$BATS_TEST_DIRNAME/$1.patch
  [ -f "$patch" ] || fail "no patch $patch"
  "$SRC/.ci/copy-tree" "$ROW/tree"
  echo "planted: $1.patch"
  cat "$patch"
  git -C "$ROW/tree" apply --index "$patch" || fail "the fault $1 cannot be planted (above)"
  git -C "$ROW/tree" -c user.name=fault-case -c user.email=fault-case@invalid commit -q -m "fault $1"
  echo "--- the check:"
  GUARDS_RAN=$ROW/guards run in_case "$ROW/tree" "$sandboxed" check "$ROW"
  ran_in_ci
}

input_case() {
  local sandboxed=yes
  if [ "$1" = --unsandboxed ]; then sandboxed=no; shift; fi
  if [ "$1" != : ]; then
    echo "planted by: $(declare -f "$1" | sed 1,2d | sed '$d')"
    in_case "$SRC" "$sandboxed" "$1" "$ROW" "$SRC/build" >"$ROW/fault.log" 2>&1 ||
      { cat "$ROW/fault.log"; fail "the fault cannot be planted (above)"; }
  fi
  echo "--- the check:"
  GUARDS_RAN=$ROW/guards run in_case "$SRC" "$sandboxed" check "$ROW" "$SRC/build"
  ran_in_ci
}
