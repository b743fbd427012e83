#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each for the given time, one after
# the other. Findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings/.
#
#   ./scripts/fuzz.sh [seconds per target, default 600] [target ...]
#
# New inputs that reach new code go to build-fuzz/corpus/<target>/; the seed
# corpus in tests/fuzz/corpus/ is read, never written.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_FUZZ_BUILD_DIR:-"$here/build-fuzz"}
seconds=${1:-600}
shift || true

# clang and its runtime libraries (libFuzzer, sanitizers) are needed here only,
# not by the ordinary build and tests.
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  "$here/scripts/install-deps.sh"
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n 's/^set(ORVANE_FUZZ_TARGETS \(.*\))$/\1/p' "$here/tests/fuzz/CMakeLists.txt"))
fi

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_FUZZ=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  echo "== $t: $seconds s"
  if ! "$build/tests/fuzz/$t" -max_total_time="$seconds" -max_len=65536 \
      -artifact_prefix="$build/findings/$t-" -print_final_stats=1 \
      "$build/corpus/$t" "$here/tests/fuzz/corpus/$t" 2>&1 | tee "$build/$t.log" | grep -E '^(#[0-9]+.*(DONE|pulse)|==|stat::|SUMMARY|.*ERROR)' ; then
    :
  fi
  if grep -qE 'ERROR|fuzz check failed|SUMMARY: ' "$build/$t.log"; then
    echo "!! $t: finding, see $build/$t.log and $build/findings/"
    status=1
  fi
done
exit $status
