# shellcheck shell=bash
# What every file of fault cases loads: bats-support, bats-assert, and the
# functions that plant a case's fault and run its check. Each case plants a
# fault in the product, runs the test or CI job meant to catch it, and
# asserts its exit status and a line of its message.
#
# A fault that edits the tree is a row of .ci/faults/rows, run by `row NAME`
# (.ci/faults/plant says how a row is written). A fault in an input is a
# case of a .bats file: it defines fault (a function, or : for none) and
# check, then calls
#   input_case [--unsandboxed] FAULT
#       FAULT makes a broken input in ROW; check runs in the checkout, on
#       the builds that CI already has
# and then asserts on $status and $output, as bats's run leaves them.
# Each runs in .ci/sandbox, where only ROW is writable (and, for an input
# case, the default build), unless --unsandboxed: the cases that make roots
# of their own. check and fault run in bash with SRC (the checkout), ROW
# (the case's own folder) and the helpers below; CI's faults job exports
# DEB, PACKAGE_TREE and PACKAGE_LOG (its package, tree and build log).

load /usr/lib/bats/bats-support/load
load /usr/lib/bats/bats-assert/load

SRC=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
export SRC
# bats 1.8 counts a skipped case as passed: here it fails.
skip() { fail "skipped: $*"; }

setup() {
  # Outside /tmp, which the sandbox hides.
  ROW=$(mktemp -d -p "${TMPDIR:-/var/tmp}" circle-area-case.XXXXXX)
  export ROW
}
teardown() { rm -rf --one-file-system "$ROW"; }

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
# /usr/bin/circle-area.real and SCRIPT, a shell script, in its place.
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
# a_build TEST: this tree configured and built in b, and its ctest TEST run.
a_build() {
  quietly cmake -S . -B b && quietly cmake --build b && ctest --test-dir b -R "^$1\$" --output-on-failure
}

# in_case DIR SANDBOXED COMMAND [WRITABLE...]: COMMAND run by bash in DIR,
# in a sandbox where only WRITABLE are, unless SANDBOXED is no; stdin empty.
in_case() {
  local dir=$1 sandboxed=$2 command=$3
  shift 3
  export -f check unpack pack wrap quietly program_build suite a_build 2>/dev/null || true
  if [ "$sandboxed" = no ]; then
    (cd "$dir" && bash -c "$command") </dev/null
  else
    (cd "$dir" && "$SRC/.ci/sandbox" "$@" -- bash -c "$command") </dev/null
  fi
}

input_case() {
  local sandboxed=yes
  if [ "$1" = --unsandboxed ]; then sandboxed=no; shift; fi
  if [ "$1" != : ]; then
    # shellcheck disable=SC2163 # the function named
    export -f "$1"
    echo "planted by: $(declare -f "$1" | sed 1,2d | sed '$d')"
    in_case "$SRC" "$sandboxed" "$1" "$ROW" "$SRC/build" >"$ROW/fault.log" 2>&1 ||
      { cat "$ROW/fault.log"; fail "the fault cannot be planted (above)"; }
  fi
  echo "--- the check:"
  run in_case "$SRC" "$sandboxed" check "$ROW" "$SRC/build"
}

# row NAME: the row NAME of .ci/faults/rows planted in ROW/tree, a copy of
# the tracked files (see .ci/faults/plant); then its check, whose status
# and message are asserted.
row() {
  local fields
  "$SRC/.ci/copy-tree" "$ROW/tree"
  mapfile -d '' fields < <("$SRC/.ci/faults/plant" "$SRC/.ci/faults/rows" "$1" "$ROW/tree")
  [ "${#fields[@]}" -eq 4 ] || fail "the row $1 cannot be planted (above)"
  git -C "$ROW/tree" add -A && git -C "$ROW/tree" diff --cached
  git -C "$ROW/tree" -c user.name=fault-case -c user.email=fault-case@invalid commit -q -m "fault $1"
  echo "--- the check: ${fields[0]}"
  run in_case "$ROW/tree" "${fields[3]}" "${fields[0]}" "$ROW"
  assert_failure "${fields[1]}"
  assert_output --partial "${fields[2]}"
}
