#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
build="${ZV_TEST_BUILD_DIR:-$here/build-tests}"
# Shared libraries, so that each test program links in a moment; line tables (-g1) are all the
# sanitizers' reports need.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_SHARED_LIBS=ON \
  -DZV_BUILD_BENCH=OFF -DZV_BUILD_APP=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600

# The zoom thread's test and the pattern kinds drawn on two threads once more under ThreadSanitizer,
# building only those programs and what they link.
tsan="${ZV_TSAN_BUILD_DIR:-$here/build-tsan}"
# Unoptimised: the race detector finds the same races, and its short tests do not need speed.
cmake -S "$here" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE_THREAD=ON -DZV_SHARED_LIBS=ON \
  -DZV_BUILD_BENCH=OFF -DZV_BUILD_APP=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1"
tsan_programs=(document_ZoomThreadTest fields_ZoomThreadTest fills_PatternKindsTest)
cmake --build "$tsan" -j "$(nproc)" --target "${tsan_programs[@]}"
# Without address-space randomisation, as the sanitizer's fixed memory layout needs on newer kernels.
for program in "${tsan_programs[@]}"; do
  QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tools/tsan.supp" \
    setarch "$(uname -m)" -R "$tsan/tests/$program"
done
