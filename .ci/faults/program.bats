#!/usr/bin/env bats
# The program's own faults, each caught by the one assertion of the test
# suite that exists for it (the suite of the default build, run on the
# faulty binary).

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "noise-on-stderr" {
  check() { suite ReadingAndFormatting/AreaFromInput.PrintsExactDialogueAndExitsZero/radius_2; }
  edit_case noise-on-stderr
  assert_failure 1
  assert_output --partial '[  FAILED  ] ReadingAndFormatting/AreaFromInput.PrintsExactDialogueAndExitsZero/radius_2'
}

# A stream of its own that reads ahead of the number.
@test "stdin-read-ahead" {
  check() { suite CircleArea.UnreadInputStaysInASeekableStdin; }
  edit_case stdin-read-ahead
  assert_failure 1
  assert_output --partial '[  FAILED  ] CircleArea.UnreadInputStaysInASeekableStdin'
}

# Neither flushed nor tied to the input: the prompt waits for the exit.
@test "prompt-not-flushed" {
  check() { suite CircleArea.PromptIsVisibleBeforeAnyInputArrives; }
  edit_case prompt-not-flushed
  assert_failure 1
  assert_output --partial '[  FAILED  ] CircleArea.PromptIsVisibleBeforeAnyInputArrives'
}

# A static binary cannot load a locale: the dynamic build, the werror
# preset's, shows this one.
@test "locale-adopted" {
  check() {
    quietly cmake --preset werror && quietly cmake --build build-werror --target circle-area &&
      CIRCLE_AREA_UNDER_TEST=$PWD/build-werror/circle-area "$SRC/build-werror/tests/circle-area-tests" \
        --gtest_filter=CircleArea.UserLocaleInTheEnvironmentChangesNothing
  }
  edit_case locale-adopted
  assert_failure 1
  assert_output --partial '[  FAILED  ] CircleArea.UserLocaleInTheEnvironmentChangesNothing'
}
