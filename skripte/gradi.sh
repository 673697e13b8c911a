#!/usr/bin/env bash
# Configures and builds into build/ (Release, Ninja).
#   skripte/gradi.sh            everything: the program, tests, benchmarks
#   skripte/gradi.sh TARGET...  only those targets (./run: Lotvar)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# The compiler cache keeps each file's hash by inode, size and time: without
# it every call hashes the whole precompiled header again (about 280 MB, half
# a minute on a loaded machine), which makes a build of cache hits as slow as
# compiling.  Set here, not in the compile command: a changed command makes
# ninja rebuild the precompiled header beside the old one, which then misses
# the cache and every file compiled with it misses too.
export CCACHE_INODECACHE=true
ciljevi=()
for cilj in "$@"; do
  ciljevi+=(--target "$cilj")
done
cmake --build build --parallel "$(nproc)" "${ciljevi[@]}"
