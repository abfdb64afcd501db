#!/usr/bin/env bash
# Builds the test programs of the work that yields to the run loop under
# AddressSanitizer and runs the tests that make events happen inside a yield: a
# handler that freed or moved what the work holds shows as a report and fails. Then the
# program's end with a box, a dialog or a loop of Qt's open as a failure comes through
# it, where the sanitizer's allocator sees no failed allocation at all.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
sanitizers="-fsanitize=address -fno-omit-frame-pointer"
# g++ warns of std::variant members "maybe used uninitialized" only when the
# sanitizer's instrumentation is inlined with them; the plain build checks that warning.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitizers -Wno-maybe-uninitialized" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DTESSEL_BUILD_BENCH=OFF >/dev/null
programs=(test_platform test_tools test_materials test_document test_window_manager)
cmake --build "$build" --parallel --target "${programs[@]}" test_end_short_of_memory end_short_of_memory_program
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export QT_QPA_PLATFORM=offscreen
for program in "${programs[@]}"; do
  "$build/tests/$program" --gtest_filter='*Yield*' --gtest_brief=1
done
# The window system's tests on their own X server, once more without a window manager.
"$build/tests/test_window_manager" --without-window-manager --gtest_filter='*Yield*' --gtest_brief=1
# A library's allocation that fails whatever room is left answers with a null here as
# it does without the sanitizer.
ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1" "$build/tests/test_end_short_of_memory" \
  "$build/end_short_of_memory_program" --gtest_filter='EndShortOfMemory.KeepsTheChangedPicturesWhateverBoxIsOpen' \
  --gtest_brief=1
