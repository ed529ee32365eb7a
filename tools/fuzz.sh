#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in a build tree of their own, and runs one target for a number of seconds on its stored corpus.
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
# New inputs go to build-fuzz/corpus/TARGET (the stored corpus stays as it is); a crashing input
# is written to build-fuzz/findings/TARGET. Without arguments it lists the targets.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZV_FUZZ_BUILD_DIR:-$here/build-fuzz}"
targets=$(sed -n '/^set(ZV_FUZZ_TARGETS/,/)/p' "$here/fuzz/CMakeLists.txt" | tr -d '()' | sed 's/set//; s/ZV_FUZZ_TARGETS//' | xargs)
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: $targets" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case " $targets " in
  *" $target "*) ;;
  *) echo "no fuzz target $target; targets: $targets" >&2; exit 2 ;;
esac

# Several lanes may start at once: one builds at a time, the others wait for the lock.
mkdir -p "$build"
exec 9>"$build/.fuzz-build.lock"
flock 9
if [ ! -f "$build/build.ninja" ]; then
  bash "$here/tools/install-deps.sh" fuzz
  CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZV_FUZZ=ON -DZV_SANITIZE=ON -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF -DZV_BUILD_APP=OFF \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
fi
cmake --build "$build" --target "fuzz_$target" -- -j "${ZV_FUZZ_JOBS:-3}"
flock -u 9
exec 9>&-

work="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$work" "$findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# A hang over 10 s and more than 2 GB of memory are findings too.
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" "$@" "$work" "$here/fuzz/corpus/$target"
