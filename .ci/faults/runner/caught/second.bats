#!/usr/bin/env bats
# A case that its guard catches.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../../case

@test "caught-second" {
  check() { echo FAILED; exit 1; }
  input_case :
  assert_failure 1
  assert_output --partial 'FAILED'
}
