#!/usr/bin/env bash
# Builds every target of one preset and runs every test: ./test.sh [--preset P] [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")"
preset=debug
if [[ "${1:-}" == "--preset" ]]; then
  preset=${2:?--preset needs a name: debug, release, asan or tsan}
  shift 2
fi
scripts/configure-build.sh "$preset"
ctest --preset "$preset" --output-on-failure -j "$(nproc)" "$@"
