#!/usr/bin/env bats
# An edit case whose patch does not apply.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../case

@test "bad-patch" {
  check() { false; }
  edit_case bad-patch
  assert_failure 1
  assert_output --partial 'FAILED'
}
