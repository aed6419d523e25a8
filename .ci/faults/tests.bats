#!/usr/bin/env bats
# The other tests of the suite, the tests where users run them, the
# sandbox, and the uninstall.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

# A test that needs HOME, which users may not have.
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
# A message changed, but not the fault patches that quote it.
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

@test "install-umask-modes" {
  check() { program_build b && tests/install-uninstall cmake "$PWD/b" ""; }
  edit_case install-umask-modes
  assert_failure 1
  assert_output --partial 'install-uninstall: FAILED: the install: '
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
