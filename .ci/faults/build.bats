#!/usr/bin/env bats
# The release tarball (tests/distcheck), where its fault takes more than a line.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "distcheck-missing-file" {
  check() { program_build b && tests/distcheck b ON; }
  edit_case distcheck-missing-file
  assert_failure 1
  assert_output --partial 'does not hold exactly the tracked files'
}

# A build that needs a git checkout: the unpacked tarball does not configure.
@test "distcheck-needs-git" {
  check() { program_build b && tests/distcheck b ON; }
  edit_case distcheck-needs-git
  assert_failure 1
  assert_output --partial 'distcheck: FAILED: the unpacked circle-area-'
}
