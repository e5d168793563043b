#!/usr/bin/env bash
# Sets the machine up when needed, then configures (once) and builds one preset.
# Usage: scripts/configure-build.sh PRESET [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1; shift

scripts/install-deps.sh
if [[ ! -f "build/$preset/build.ninja" ]]; then
  cmake --preset "$preset" >/dev/null
fi
if [[ $# -gt 0 ]]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
