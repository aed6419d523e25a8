#!/usr/bin/env bats
# A guard that passes where its case expects a failure.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../case

@test "passes" {
  check() { true; }
  input_case :
  assert_failure 1
  assert_output --partial 'FAILED'
}
