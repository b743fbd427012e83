#!/usr/bin/env bash
# Installs what is needed, builds, installs the program folder and starts the program.
# The folder is ~/Orvane_Assistant unless ORVANE_PREFIX names another.
# Installing again updates the program and keeps the operator's data files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_BUILD_DIR:-"$here/build-release"}
prefix=${ORVANE_PREFIX:-"$HOME/Orvane_Assistant"}

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF
cmake --build "$build"
cmake --install "$build" --prefix "$prefix"
echo "Program folder: $prefix"
exec "$prefix/Orvane_Assistant"
