#!/usr/bin/env bats
# A guard that CI did not run on the real tree.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../case

@test "unrun" {
  check() { guard outside-unchanged /nonexistent; }
  input_case :
  assert_failure 1
  assert_output --partial 'outside-unchanged: FAILED'
}
