#!/usr/bin/env bats
# The manual page's layout check, and the uninstall, on broken inputs.

# check and fault are called by name, in the bash of the case (case.bash);
# That finding is SC2317 to shellcheck 0.9, SC2329 to later versions.
# shellcheck disable=SC2317,SC2329
load case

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
