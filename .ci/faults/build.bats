#!/usr/bin/env bats
# The build: SOURCE_DATE_EPOCH at configure time, the build's folder, and
# the release tarball (.ci/distcheck).

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "source-date-epoch" {
  check() { guard source-date-epoch; }
  edit_case source-date-epoch
  assert_failure 1
  assert_output --partial 'source-date-epoch: FAILED: with SOURCE_DATE_EPOCH=31536000 the manual page is dated 2026-'
}

@test "file-prefix-map" {
  check() { guard build-path; }
  edit_case file-prefix-map
  assert_failure 1
  assert_output --partial 'build-path: FAILED: the program built in two folders differs'
}

@test "distcheck-missing-file" {
  check() { quietly cmake -S . -B b -DBUILD_TESTING=OFF && guard distcheck b; }
  edit_case distcheck-missing-file
  assert_failure 1
  assert_output --partial 'does not hold exactly the tracked files'
}

@test "distcheck-extra-file" {
  check() { echo stray >stray-untracked-file && quietly cmake -S . -B b -DBUILD_TESTING=OFF && guard distcheck b; }
  edit_case distcheck-extra-file
  assert_failure 1
  assert_output --partial 'does not hold exactly the tracked files'
}

# A build that needs a git checkout: the unpacked tarball does not configure.
@test "distcheck-needs-git" {
  check() { quietly cmake -S . -B b -DBUILD_TESTING=OFF && guard distcheck b; }
  edit_case distcheck-needs-git
  assert_failure 1
  assert_output --partial 'distcheck: FAILED: the unpacked circle-area-'
}

# Given a tree, not a commit, git archive stamps every file with the time.
@test "distcheck-not-reproducible" {
  check() { quietly cmake -S . -B b -DBUILD_TESTING=OFF && guard distcheck b; }
  edit_case distcheck-not-reproducible
  assert_failure 1
  assert_output --partial 'differs between two checkouts'
}
