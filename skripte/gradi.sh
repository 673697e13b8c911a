#!/usr/bin/env bash
# Configures and builds into build/ (Release, Ninja).
#   skripte/gradi.sh            everything: the program, tests, benchmarks
#   skripte/gradi.sh TARGET...  only those targets (./run: Lotvar)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# The compiler cache keeps each file's hash by inode, size and time, so a
# build of cache hits does not read every header again.
export CCACHE_INODECACHE=true
ciljevi=()
for cilj in "$@"; do
  ciljevi+=(--target "$cilj")
done
cmake --build build --parallel "$(nproc)" "${ciljevi[@]}"
