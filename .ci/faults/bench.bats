#!/usr/bin/env bats
# The start-up benchmark, bench/run, and its targets.

# check and fault are called by name, in the bash of the case (case.bash);
# That finding is SC2317 to shellcheck 0.9, SC2329 to later versions.
# shellcheck disable=SC2317,SC2329
load case

@test "bench-plain-static-pie" {
  fault() { c++ -std=c++17 -O2 -fPIE -static-pie main.cpp -o "$ROW/plain-static-pie"; }
  check() { RUNS=10 RSS_RUNS=3 .ci/run bench "$ROW/plain-static-pie"; }
  input_case fault
  assert_failure 1
  # Its instructions meet the target where the C library starts cheaper
  # (trixie's); its memory does not.
  assert_output --partial 'bench/run: FAILED: targets missed: '
  assert_output --partial 'static: median peak RSS <= 1331 KiB'
}

@test "bench-without-valgrind" {
  fault() {
    mkdir "$ROW/bin" && for dir in /usr/local/bin /usr/bin /bin; do for cmd in "$dir"/*; do
      name=${cmd##*/}; [ "$name" = valgrind ] || [ -e "$ROW/bin/$name" ] || ln -s "$cmd" "$ROW/bin/$name"; done; done
  }
  check() { PATH="$ROW/bin" RUNS=10 RSS_RUNS=3 bench/run build/circle-area; }
  input_case fault
  assert_failure 2
  assert_output --partial 'bench/run: FAILED: targets not measured: static: instructions <= 0.95 x /bin/true'
}

# A dynamic program whose start-up does far more than the package's.
@test "bench-dynamic-slow-start" {
  fault() { cp /usr/bin/python3 "$ROW/circle-area"; }
  check() { RUNS=10 RSS_RUNS=3 .ci/run bench "$ROW/circle-area"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'bench/run: FAILED: targets missed: dynamic: instructions <= 18 x /bin/true'
}

# A dynamic program that does little and waits, 50 ms: its start-up is slow
# in wall time only, which the interleaved ratio shows, however loaded the
# machine is (under CI's load /bin/true takes some 3 ms).
@test "bench-dynamic-slow-wall" {
  fault() {
    printf "#include <time.h>\nint main(void) { struct timespec t = {0, 50000000}; return nanosleep(&t, 0); }\n" |
      cc -x c -o "$ROW/circle-area" -
  }
  check() { RUNS=10 RSS_RUNS=3 .ci/run bench "$ROW/circle-area"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'bench/run: FAILED: targets missed: dynamic: paired wall-time ratio <= 3 x /bin/true'
}

@test "bench-without-python3" {
  fault() {
    mkdir "$ROW/bin" && for dir in /usr/local/bin /usr/bin /bin; do for cmd in "$dir"/*; do
      name=${cmd##*/}; [ "$name" = "${name#python3}" ] || continue; [ -e "$ROW/bin/$name" ] || ln -s "$cmd" "$ROW/bin/$name"; done; done &&
    cp /bin/true "$ROW/circle-area"
  }
  check() { PATH="$ROW/bin" RUNS=10 RSS_RUNS=3 bench/run "$ROW/circle-area"; }
  input_case fault
  assert_failure 2
  assert_output --partial 'bench/run: FAILED: targets not measured: dynamic: paired wall-time ratio <= 3 x /bin/true'
}
