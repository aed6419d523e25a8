#!/usr/bin/env bats
# The other tests of the suite, the tests where users run them, the
# sandbox, and the uninstall.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "tests-anywhere" {
  check() { quietly cmake -S . -B b && quietly cmake --build b && guard tests-anywhere b; }
  edit_case tests-anywhere
  assert_failure 8
  assert_output --partial 'install-uninstall (Failed)'
}

# A test that needs HOME, which users may not have.
@test "tests-anywhere-home" {
  check() { quietly cmake -S . -B b && quietly cmake --build b && guard tests-anywhere b; }
  edit_case tests-anywhere-home
  assert_failure 8
  assert_output --partial 'install-uninstall (Failed)'
}

@test "man-page-groff-warning" {
  check() { quietly cmake -S . -B b && quietly cmake --build b --target docs && ctest --test-dir b -R "^man-page.groff$" --output-on-failure; }
  edit_case man-page-groff-warning
  assert_failure 8
  assert_output --partial 'man-page.groff (Failed)'
}

@test "man-page-mandoc-warning" {
  check() { quietly cmake -S . -B b && quietly cmake --build b --target docs && ctest --test-dir b -R "^man-page.mandoc$" --output-on-failure; }
  edit_case man-page-mandoc-warning
  assert_failure 8
  assert_output --partial 'man-page.mandoc (Failed)'
}

@test "man-page-hyphenated" {
  check() { quietly cmake -S . -B b && quietly cmake --build b --target docs && ctest --test-dir b -R "^man-page.layout$" --output-on-failure; }
  edit_case man-page-hyphenated
  assert_failure 8
  assert_output --partial 'man-page.layout (Failed)'
}

@test "man-page-wide" {
  check() { quietly cmake -S . -B b && quietly cmake --build b --target docs && ctest --test-dir b -R "^man-page.layout$" --output-on-failure; }
  edit_case man-page-wide
  assert_failure 8
  assert_output --partial 'man-page.layout (Failed)'
}

@test "man-page-pi" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-pi
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: the radius 5 gives the area 78.5397, and the page's (PI x radius) x radius with PI = 3.1416 gives 78.54"
}

@test "man-page-formula" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-formula
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: DESCRIPTION does not give the area as (PI x radius) x radius"
}

@test "man-page-exponent-bound" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-exponent-bound
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: the area 100100, 1.001 times the bound 100000 that OUTPUT gives, is not printed in exponent form"
}

@test "man-page-exit-status" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-exit-status
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: EXIT STATUS lists '0 2', and the program gives '0 1'"
}

@test "man-page-message" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-message
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: the page quotes the messages "
}

@test "man-page-example" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-example
  assert_failure 1
  assert_output --partial 'man-page-facts: FAILED: EXAMPLES: the program does not print what the page shows'
}

@test "man-page-input-comma" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-input-comma
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: INPUT says that 1,5 reads 1.5, and the program gives the area 3.14159 for it and 7.06858 for 1.5"
}

@test "man-page-terminal-example" {
  check() { program_build b && tests/man-page-facts b/circle-area.1 b/circle-area; }
  edit_case man-page-terminal-example
  assert_failure 1
  assert_output --partial "man-page-facts: FAILED: DESCRIPTION's terminal example "
}

# mandoc's rendering is checked as groff's is: a mandoc that renders a line
# of 81 columns, or breaks a word, fails the layout.
@test "man-page-layout-mandoc-wide" {
  fault() { mkdir "$ROW/bin" && printf "#!/bin/sh\nprintf \"%%081d\\\\n\" 0\n" >"$ROW/bin/mandoc" && chmod +x "$ROW/bin/mandoc"; }
  check() { PATH="$ROW/bin:$PATH" tests/man-page-layout build/circle-area.1; }
  input_case fault
  assert_failure 1
  assert_output --partial 'man-page-layout: FAILED: mandoc, 80 columns: a line is wider: 81: '
}

@test "man-page-layout-mandoc-broken" {
  fault() { mkdir "$ROW/bin" && printf "#!/bin/sh\necho circle-\necho area\n" >"$ROW/bin/mandoc" && chmod +x "$ROW/bin/mandoc"; }
  check() { PATH="$ROW/bin:$PATH" tests/man-page-layout build/circle-area.1; }
  input_case fault
  assert_failure 1
  assert_output --partial 'man-page-layout: FAILED: mandoc, 80 columns: a word is broken at the end of: '
}

# dist without git that succeeds, saying all the same that it needs git.
@test "dist-without-git-succeeds" {
  check() { tests/dist-without-git cmake .; }
  edit_case dist-without-git-succeeds
  assert_failure 1
  assert_output --partial 'dist-without-git: FAILED: dist succeeds without git'
}

# A message changed, but not the fault patches that quote it.
@test "fault-patch-stale" {
  check() { tests/fault-patches .; }
  edit_case fault-patch-stale
  assert_failure 1
  assert_output --partial 'fault-patches: FAILED: 1 fault patches no longer apply: make each again with .ci/remake-fault NAME: read-error-message'
}

@test "shellcheck-finding" {
  check() { quietly cmake -S . -B b && ctest --test-dir b -R "^shellcheck$" --output-on-failure; }
  edit_case shellcheck-finding
  assert_failure 8
  assert_output --partial 'shellcheck (Failed)'
}

@test "cppcheck-finding" {
  check() { quietly cmake -S . -B b && ctest --test-dir b -R "^cppcheck$" --output-on-failure; }
  edit_case cppcheck-finding
  assert_failure 8
  assert_output --partial 'cppcheck (Failed)'
}

@test "uninstall-leaves-a-file" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-leaves-a-file
  assert_failure 1
  assert_output --partial 'uninstall: cannot remove '
}

@test "uninstall-staged-removes-the-real" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-staged-removes-the-real
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: after the staged uninstall, the real install: '
}

@test "uninstall-plain-leaves-files" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-plain-leaves-files
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the uninstall: '
}

@test "uninstall-removes-a-folder-it-found" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-removes-a-folder-it-found
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the uninstall: '
}

@test "install-umask-modes" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case install-umask-modes
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the install: '
}

@test "uninstall-one-prefix" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-one-prefix
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the uninstall: '
}

@test "uninstall-keeps-records" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-keeps-records
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the uninstall left its records: '
}

@test "uninstall-drops-record-on-failure" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-drops-record-on-failure
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the failed uninstall left 0 records, not the one of its prefix'
}

@test "uninstall-says-removed" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-says-removed
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the failed uninstall says that it removed '
}

@test "uninstall-staged-removes-nothing" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case uninstall-staged-removes-nothing
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the staged uninstall: '
}

@test "install-debian-file" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case install-debian-file
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the install: '
}

@test "sandbox-write-outside" {
  check() {
    quietly cmake -S . -B b && quietly cmake --build b && { ctest --test-dir b -R "^install-uninstall$" --output-on-failure; s=$?; } &&
    [ ! -e /circle-area-stray ] && exit "$s"
  }
  edit_case sandbox-write-outside
  assert_failure 8
  assert_output --partial "touch: cannot touch '/circle-area-stray': Read-only file system"
}

@test "uninstall-folder-not-empty" {
  fault() {
    mkdir -p "$ROW/b" "$ROW/p/share/kept" && : >"$ROW/p/share/kept/file" &&
    printf "prefix %s\nfolder %s\nfolder %s\n" "$ROW/p" "$ROW/p/share/kept" "$ROW/p/share" >"$ROW/b/uninstall-record-d41d8cd98f00b204e9800998ecf8427e-row.txt"
  }
  check() { cmake -DBUILD="$ROW/b" -P cmake/CircleAreaUninstall.cmake && [ -f "$ROW/p/share/kept/file" ]; }
  input_case fault
  assert_success
  assert_output --partial 'Keeping folder: rmdir: failed to remove'
}

@test "uninstall-folder-above-prefix" {
  fault() {
    mkdir -p "$ROW/b" "$ROW/p" "$ROW/empty" &&
    printf "prefix %s\nfolder %s\nfolder %s\n" "$ROW/p" "$ROW/p" "$ROW/empty" >"$ROW/b/uninstall-record-d41d8cd98f00b204e9800998ecf8427e-row.txt"
  }
  check() { cmake -DBUILD="$ROW/b" -P cmake/CircleAreaUninstall.cmake && [ -d "$ROW/p" ] && [ -d "$ROW/empty" ]; }
  input_case fault
  assert_success
  assert_output --partial 'Keeping folder, not below the prefix '
}
