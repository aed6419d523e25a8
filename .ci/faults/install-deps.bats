#!/usr/bin/env bats
# install-deps with nothing missing, and its stdin.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "install-deps-always-installs" {
  check() { guard install-deps-idle; }
  edit_case install-deps-always-installs
  assert_failure 1
  assert_output --partial 'apt-get must not run'
}

@test "install-deps-unknown-option-status" {
  check() { guard install-deps-idle; }
  edit_case install-deps-unknown-option-status
  assert_failure 1
  assert_output --partial 'install-deps: FAILED: an unknown option exits with 1, not 2'
}

@test "install-deps-build-extra-unexplained" {
  check() { guard install-deps-idle; }
  edit_case install-deps-build-extra-unexplained
  assert_failure 1
  assert_output --partial "install-deps: FAILED: --build with a package name exits with 2 and says 'usage: "
}

@test "install-deps-reads-stdin" {
  check() { guard install-deps-stdin; }
  edit_case install-deps-reads-stdin
  assert_failure 1
  assert_output --partial 'install-deps: FAILED: its stdin was read: '
}
