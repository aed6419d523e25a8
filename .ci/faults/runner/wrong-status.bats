#!/usr/bin/env bats
# A guard that prints its case's message, but exits with another status.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../case

@test "wrong-status" {
  check() { echo FAILED; exit 3; }
  input_case :
  assert_failure 1
  assert_output --partial 'FAILED'
}
