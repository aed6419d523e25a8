#!/usr/bin/env bats
# A guard that fails with another message than its case's.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../case

@test "wrong-message" {
  check() { guard outside-unchanged /nonexistent; }
  input_case :
  assert_failure 1
  assert_output --partial 'is not in'
}
