#!/usr/bin/env bats
# CI's own steps, each in a guard that a case can reach, and the defaults
# of the scripts that HACKING lists.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

# Outside the sandbox: it makes chroots of its own.
@test "sandbox-host-devices" {
  check() { guard sandbox; }
  edit_case --unsandboxed sandbox-host-devices
  assert_failure 1
  assert_output --partial "sandbox: FAILED: the sandbox's /dev holds devices of the machine's: "
}

@test "beside-status-kept" {
  check() { export BESIDE=$ROW && beside outside-unchanged "$ROW/none" && joined outside-unchanged; }
  input_case :
  assert_failure 1
  assert_output --partial 'outside-unchanged: FAILED'
}

@test "outside-changed" {
  check() {
    mkdir -p "$ROW/root/usr/local" && outside_state "$ROW/root" >"$ROW/before" && : >"$ROW/root/usr/local/stray" &&
    guard outside-unchanged "$ROW/before" "$ROW/root"
  }
  input_case :
  assert_failure 1
  assert_output --partial 'outside-unchanged: FAILED: CI changed the machine outside its folders'
}

# The tests' GoogleTest wanted without the tests: `install-deps --build`
# would install it.
@test "build-profiles-gtest-always" {
  check() { guard build-profiles; }
  edit_case build-profiles-gtest-always
  assert_failure 1
  assert_output --partial "build-profiles: FAILED: under the nocheck profile the Build-Depends are 'cmake debhelper-compat libgtest-dev', not 'cmake debhelper-compat'"
}

# The tests' Depends of debian/tests/control out of wrap-and-sort's order.
@test "wrap-and-sort-unsorted" {
  check() { guard wrap-and-sort; }
  edit_case wrap-and-sort-unsorted
  assert_failure 1
  assert_output --partial "wrap-and-sort: FAILED: wrap-and-sort -ast would rewrite them (above)"
}

@test "defaults-suites-no-s390x" {
  check() { guard ci-defaults; }
  edit_case defaults-suites-no-s390x
  assert_failure 1
  assert_output --partial 'ci-defaults: FAILED: the scripts run by default what HACKING.md does not say'
}

@test "defaults-suites-no-trixie" {
  check() { guard ci-defaults; }
  edit_case defaults-suites-no-trixie
  assert_failure 1
  assert_output --partial 'ci-defaults: FAILED: the scripts run by default what HACKING.md does not say'
}

@test "defaults-hacking-not-walked" {
  check() { guard ci-defaults; }
  edit_case defaults-hacking-not-walked
  assert_failure 1
  assert_output --partial 'ci-defaults: FAILED: the scripts run by default what HACKING.md does not say'
}

@test "defaults-root-pass-once" {
  check() { guard ci-defaults; }
  edit_case defaults-root-pass-once
  assert_failure 1
  assert_output --partial 'ci-defaults: FAILED: the scripts run by default what HACKING.md does not say'
}
