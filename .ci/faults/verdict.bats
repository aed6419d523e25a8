#!/usr/bin/env bats
# The verdict on a ctest run (.ci/ctest-verdict): one case per rule, on the
# default build's records, and the multi-config rule.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "verdict-skipped" {
  fault() { sed "0,/status=\"run\"/s//status=\"notrun\"/" build/junit.xml >"$ROW/junit.xml"; }
  check() { guard verdict build "$ROW/junit.xml"; }
  input_case fault
  assert_failure 1
  assert_output --partial ': notrun (see '
}

@test "verdict-missing-test" {
  fault() { sed "/<testcase name=\"cppcheck\"/,/<\/testcase>/d" build/junit.xml >"$ROW/junit.xml"; }
  check() { guard verdict build "$ROW/junit.xml"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'ctest-verdict: FAILED: cppcheck is not in '
}

@test "verdict-unlisted-test" {
  fault() { sed "0,/<testcase /s//<testcase name=\"stray\" status=\"run\"\/>&/" build/junit.xml >"$ROW/junit.xml"; }
  check() { guard verdict build "$ROW/junit.xml"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'holds tests that are not listed: stray'
}

@test "verdict-no-record" {
  check() { guard verdict build "$ROW/none.xml"; }
  input_case :
  assert_failure 1
  assert_output --partial 'ctest-verdict: FAILED: no JUnit record of the run'
}

@test "verdict-untimed" {
  fault() {
    printf "%s\n" "cmake_minimum_required(VERSION 3.25)" "project(untimed NONE)" "enable_testing()" \
      "add_test(NAME untimed COMMAND true)" >"$ROW/CMakeLists.txt" &&
    quietly cmake -S "$ROW" -B "$ROW/b" && quietly ctest --test-dir "$ROW/b" --output-junit junit.xml
  }
  check() { guard verdict "$ROW/b" "$ROW/b/junit.xml"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'ctest-verdict: FAILED: untimed: time limit None, not at most 120 s'
}

@test "verdict-long-timeout" {
  fault() {
    printf "%s\n" "cmake_minimum_required(VERSION 3.25)" "project(slow NONE)" "enable_testing()" \
      "add_test(NAME slow COMMAND true)" "set_tests_properties(slow PROPERTIES TIMEOUT 600)" >"$ROW/CMakeLists.txt" &&
    quietly cmake -S "$ROW" -B "$ROW/b" && quietly ctest --test-dir "$ROW/b" --output-junit junit.xml
  }
  check() { guard verdict "$ROW/b" "$ROW/b/junit.xml"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'ctest-verdict: FAILED: slow: time limit 600.0, not at most 120 s'
}

@test "verdict-no-tests" {
  fault() {
    printf "%s\n" "cmake_minimum_required(VERSION 3.25)" "project(none NONE)" "enable_testing()" >"$ROW/CMakeLists.txt" &&
    quietly cmake -S "$ROW" -B "$ROW/b"
  }
  check() { guard verdict "$ROW/b" "$ROW/b/junit.xml"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'has no tests'
}

# Tests listed once, after the last configuration built: every
# configuration then runs that one's test binary.
@test "verdict-other-configuration" {
  check() {
    quietly cmake -S . -B b -G "Ninja Multi-Config" &&
    quietly cmake --build b --config Release && quietly cmake --build b --config Debug &&
    { ctest --test-dir b -C Release --output-junit junit.xml >/dev/null || true; } &&
    guard verdict b b/junit.xml Release
  }
  edit_case verdict-other-configuration
  assert_failure 1
  assert_output --partial '/Debug/circle-area-tests, not the Release build'
}
