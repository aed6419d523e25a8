#!/usr/bin/env bats
# The cases themselves (case.bash, under bats), on the small files of
# .ci/faults/runner: each of these must fail, and say why.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "runner-wrong-message" {
  check() { bats --tap .ci/faults/runner/wrong-message.bats; }
  input_case :
  assert_failure 1
  assert_output --partial "-- output does not contain substring --"
}

@test "runner-passing-guard" {
  check() { bats --tap .ci/faults/runner/passes.bats; }
  input_case :
  assert_failure 1
  assert_output --partial "-- command succeeded, but it was expected to fail --"
}

@test "runner-wrong-status" {
  check() { bats --tap .ci/faults/runner/wrong-status.bats; }
  input_case :
  assert_failure 1
  assert_output --partial "-- command failed as expected, but status differs --"
}

@test "runner-patch-does-not-apply" {
  check() { bats --tap .ci/faults/runner/bad-patch.bats; }
  input_case :
  assert_failure 1
  assert_output --partial "error: patch failed: main.cpp:1"
}

# A step of CI gone: a guard that a case exercises never ran on the real tree.
@test "runner-guard-not-run" {
  fault() { : >"$ROW/ran"; }
  check() { GUARDS_RAN_IN_CI="$ROW/ran" bats --tap .ci/faults/runner/unrun.bats; }
  input_case fault
  assert_failure 1
  assert_output --partial "CI never ran the guard outside-unchanged on the real tree"
}

# A case killed before its assertions, as one killed by a time limit is.
@test "runner-no-verdict" {
  check() { bats --tap .ci/faults/runner/killed.bats; }
  input_case :
  assert_failure 1
  assert_output --partial "bats warning: Executed 0 instead of expected 1 tests"
}

# Cases left out of the run: the plan falls short of the cases in the files.
@test "runner-stops-early" {
  check() { guard fault-table .ci/faults/runner/caught; }
  edit_case runner-stops-early
  assert_failure 1
  assert_output --partial "fault-table: FAILED: .ci/faults/runner/caught holds 2 cases, and bats planned 1..1 and passed 1"
}

# CI no longer telling the cases which guards it ran.
@test "runner-without-guards-ran" {
  check() { env -u GUARDS_RAN_IN_CI bats --tap .ci/faults/runner/passes.bats; }
  input_case :
  assert_failure 1
  assert_output --partial "GUARDS_RAN_IN_CI is not set"
}
