#!/usr/bin/env bats
# The link's probes forced to fail, and the default preset under CI.

# check and fault are called by name, in the bash of the case (case.bash);
# That finding is SC2317 to shellcheck 0.9, SC2329 to later versions.
# shellcheck disable=SC2317,SC2329
load case

@test "probe-static-pie-fallback" {
  check() {
    cmake -S . -B "$ROW/b" -DBUILD_TESTING=OFF -DCIRCLE_AREA_HAVE_STATIC_PIE=OFF && quietly cmake --build "$ROW/b" &&
    printf 2 | "$ROW/b/circle-area" | cmp - tests/radius-2.out &&
      [[ $(readelf -l "$ROW/b/circle-area") == *"Requesting program interpreter"* ]]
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
