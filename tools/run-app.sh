#!/usr/bin/env bash
# Builds the optimised program and starts it; arguments are passed on to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh" app
build="${ZV_APP_BUILD_DIR:-$here/build-release}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/src/app/visitenkarten" "$@"
