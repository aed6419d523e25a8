#!/usr/bin/env bats
# A case killed before its assertions, as by a time limit or the OOM killer.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load ../case

@test "killed" {
  check() { echo FAILED; exit 1; }
  input_case :
  kill -KILL "$BASHPID"
  assert_failure 1
}
