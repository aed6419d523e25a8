#!/usr/bin/env bats
# How the binaries of CI's passes are linked (.ci/linked), .ci/sanitizer-flags,
# the link's probes forced to fail, and the default preset under CI.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "sanitize-without-ubsan" {
  check() {
    quietly cmake --preset sanitize && quietly cmake --build build-sanitize --target circle-area &&
    guard sanitize-runtimes
  }
  edit_case sanitize-without-ubsan
  assert_failure 1
  assert_output --partial 'linked: FAILED: build-sanitize/circle-area does not load libubsan'
}

@test "sanitize-without-asan" {
  check() {
    quietly cmake --preset sanitize && quietly cmake --build build-sanitize --target circle-area &&
    guard sanitize-runtimes
  }
  edit_case sanitize-without-asan
  assert_failure 1
  assert_output --partial 'linked: FAILED: build-sanitize/circle-area does not load libasan'
}

@test "werror-static" {
  check() {
    quietly cmake --preset werror && quietly cmake --build build-werror --target circle-area &&
    guard werror-dynamic
  }
  edit_case werror-static
  assert_failure 1
  assert_output --partial 'linked: FAILED: build-werror/circle-area is not linked dynamically'
}

@test "sanitizer-flags-compiler" {
  check() { guard sanitizer-flags; }
  edit_case sanitizer-flags-compiler
  assert_failure 1
  assert_output --partial 'sanitizer-flags: FAILED: CMAKE_CXX_FLAGS=-fsanitize=address (Release, default generator): the binary exits with '
}

@test "sanitizer-flags-linker" {
  check() { guard sanitizer-flags; }
  edit_case sanitizer-flags-linker
  assert_failure 1
  assert_output --partial 'sanitizer-flags: FAILED: CMAKE_EXE_LINKER_FLAGS=-fsanitize=address (Release, default generator): the binary exits with '
}

@test "sanitizer-flags-per-configuration" {
  check() { guard sanitizer-flags; }
  edit_case sanitizer-flags-per-configuration
  assert_failure 1
  assert_output --partial 'sanitizer-flags: FAILED: CMAKE_CXX_FLAGS_DEBUG=-fsanitize=undefined (Debug, default generator)'
}

@test "sanitizer-flags-multi-config" {
  check() { guard sanitizer-flags; }
  edit_case sanitizer-flags-multi-config
  assert_failure 1
  assert_output --partial 'sanitizer-flags: FAILED: CMAKE_CXX_FLAGS_DEBUG=-fsanitize=address (Debug, multi generator): the binary exits with '
}

@test "sanitizer-flags-output" {
  check() { guard sanitizer-flags; }
  edit_case sanitizer-flags-output
  assert_failure 1
  assert_output --partial 'sanitizer-flags: FAILED: CMAKE_CXX_FLAGS=-fsanitize=address (Release, default generator): wrong output'
}

@test "probe-static-pie-fallback" {
  check() {
    cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_HAVE_STATIC_PIE=OFF && quietly cmake --build "$ROW/b" &&
    printf 2 | "$ROW/b/circle-area" | cmp - tests/radius-2.out && .ci/linked "$ROW/b/circle-area"
  }
  input_case :
  assert_success
  assert_output --partial '-- circle-area: the toolchain cannot link -static-pie: dynamic link'
}

@test "probe-static-pie-no-fallback" {
  check() { cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_HAVE_STATIC_PIE=OFF -DCIRCLE_AREA_NO_FALLBACK=ON; }
  input_case :
  assert_failure 1
  assert_output --partial '  circle-area: the toolchain cannot link -static-pie: dynamic link'
}

@test "probe-pack-flag-fallback" {
  check() {
    cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_HAVE_PACK_FLAG=OFF && quietly cmake --build "$ROW/b" &&
    printf 2 | "$ROW/b/circle-area" | cmp - tests/radius-2.out && ! readelf -d "$ROW/b/circle-area" | grep -q RELR
  }
  input_case :
  assert_success
  assert_output --partial '-- circle-area: packed relative relocations do not work here: plain relocations'
}

@test "probe-pack-flag-no-fallback" {
  check() { cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_HAVE_PACK_FLAG=OFF -DCIRCLE_AREA_NO_FALLBACK=ON; }
  input_case :
  assert_failure 1
  assert_output --partial '  circle-area: packed relative relocations do not work here: plain'
}

@test "probe-libc-fallback" {
  check() {
    cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_LIBC_APPLIES_PACKED_RELOCS=OFF && quietly cmake --build "$ROW/b" &&
    printf 2 | "$ROW/b/circle-area" | cmp - tests/radius-2.out && ! readelf -d "$ROW/b/circle-area" | grep -q RELR
  }
  input_case :
  assert_success
  assert_output --partial '-- circle-area: packed relative relocations do not work here: plain relocations'
}

@test "probe-libc-no-fallback" {
  check() { cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_LIBC_APPLIES_PACKED_RELOCS=OFF -DCIRCLE_AREA_NO_FALLBACK=ON; }
  input_case :
  assert_failure 1
  assert_output --partial '  circle-area: packed relative relocations do not work here: plain'
}

@test "preset-fallback-under-ci" {
  check() { CI=true cmake --preset default -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_HAVE_STATIC_PIE=OFF; }
  input_case :
  assert_failure 1
  assert_output --partial '  circle-area: the toolchain cannot link -static-pie: dynamic link'
}
