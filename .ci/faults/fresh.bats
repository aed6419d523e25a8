#!/usr/bin/env bats
# The README and HACKING walked in bare roots (.ci/fresh, .ci/walk-readme).

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
# release and next come from case.bash.
# shellcheck disable=SC2154
load case

# Outside the sandbox: it makes chroots of its own.
@test "fresh-quick-start-space" {
  check() { FRESH_PASSES=$release-root guard fresh; }
  edit_case --unsandboxed fresh-quick-start-space
  assert_failure 1
  assert_output --partial "fresh: FAILED: $release-root: walk-readme: FAILED: $release as root: the first Quick start command did not end with the dialogue for 2"
}

# The console example's banner without its last space: the walk compares
# what the program prints with the example to the byte.
# Outside the sandbox: it makes chroots of its own.
@test "fresh-console-space" {
  check() { FRESH_PASSES=$release-root guard fresh; }
  edit_case --unsandboxed fresh-console-space
  assert_failure 1
  assert_output --partial "walk-readme: FAILED: $release as root: README.md: \`printf 2 | ./build/circle-area\` printed "
}

# --build ignored: the first command installs the test tools too.
# Outside the sandbox: it makes chroots of its own.
@test "fresh-install-deps-build-ignored" {
  check() { FRESH_PASSES=$release-root guard fresh; }
  edit_case --unsandboxed fresh-install-deps-build-ignored
  assert_failure 1
  assert_output --partial "walk-readme: FAILED: $release as root: the first Quick start command installed libgtest-dev, which only the tests need"
}

# sudo's refusal left without advice of install-deps' own; or advice that
# starts right and then names sudo to a user whom sudo refuses.
# Outside the sandbox: it makes chroots of its own.
@test "fresh-nosudo-advice" {
  check() { FRESH_PASSES=sudo guard fresh; }
  edit_case --unsandboxed fresh-nosudo-advice
  assert_failure 1
  assert_output --partial "fresh: FAILED: sudo: fresh: FAILED: install-deps, run by nosudo, exited with 1, and its last line is not its own advice: "
}

# Outside the sandbox: it makes chroots of its own.
@test "fresh-nosudo-sudo-advice" {
  check() { FRESH_PASSES=sudo guard fresh; }
  edit_case --unsandboxed fresh-nosudo-sudo-advice
  assert_failure 1
  assert_output --partial "fresh: FAILED: sudo: fresh: FAILED: install-deps, run by nosudo, exited with 1, and its last line is not its own advice: "
}

# sudo -v, which wants a password from a user in group sudo even where the
# user's own rule says NOPASSWD: the first Quick start command fails.
# Outside the sandbox: it makes chroots of its own.
@test "fresh-sudo-verify" {
  check() { FRESH_PASSES=$release-user guard fresh; }
  edit_case --unsandboxed fresh-sudo-verify
  assert_failure 1
  assert_output --partial "walk-readme: FAILED: $release as a user: README.md: \`./install-deps --build && cmake -S . -B build && cmake --build build && ./build/circle-area\` exited with 1"
}

# The package built without its tests, but without the build profile: the
# test tools, which the first command did not install, are then wanted.
# Outside the sandbox: it makes chroots of its own.
@test "fresh-nocheck-profile" {
  check() { FRESH_PASSES=nocheck guard fresh; }
  edit_case --unsandboxed fresh-nocheck-profile
  assert_failure 1
  assert_output --partial "walk-readme: FAILED: $release without the tests: README.md: \`DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b\` exited with 3"
}

# The install's folders 0755 whatever the umask is the suite's catch
# (install-umask-modes), and a second round in the same clone rests on
# records the test moves aside, never reads (install-uninstall); no walk
# row repeats them. But the user's umask parsed and never applied would
# leave the walk blind to both: its first look at the umask fails.
# Outside the sandbox: it makes chroots of its own.
@test "walk-umask-unapplied" {
  check() { FRESH_PASSES=$release-user guard fresh; }
  edit_case --unsandboxed walk-umask-unapplied
  assert_failure 1
  assert_output --partial "walk-readme: FAILED: $release as a user: the walk's umask is 027, and its commands run with 0022"
}

# A test whose tool the README's commands do not install: under CI the
# user's pass stops where it would skip.
# Outside the sandbox: it makes chroots of its own.
@test "fresh-skipped-test" {
  check() { FRESH_PASSES=$release-user guard fresh; }
  edit_case --unsandboxed fresh-skipped-test
  assert_failure 1
  assert_output --partial 'circle-area: the tests need hello, not found'
}

@test "fresh-default-passes" {
  check() { env -u FRESH_PASSES .ci/fresh --list; }
  input_case :
  assert_success
  assert_output --partial "fresh: passes: $release-root $release-user $next-root $next-user alone nocheck sudo"
}
