#!/usr/bin/env bats
# The README walked in bare roots (.ci/walk-readme), where the fault takes
# more than a line. Outside the sandbox: each walk makes a root of its own.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

# A first command that prints the dialogue with its last space missing
# unless it can install a package, which it cannot with the package lists
# emptied.
@test "readme-walk-quick-start-space" {
  check() { .ci/run readme-walk-root; }
  edit_case --unsandboxed fresh-quick-start-space
  assert_failure 1
  assert_output --partial 'walk-readme: FAILED: the first Quick start command did not end with the dialogue for 2'
}

# A test whose tool the README's commands do not install: under CI the
# second command stops where it would skip the test.
@test "readme-walk-skipped-test" {
  check() { .ci/run readme-walk-user; }
  edit_case --unsandboxed fresh-skipped-test
  assert_failure 1
  assert_output --partial 'circle-area: the tests need hello, not found'
}
