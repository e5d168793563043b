#!/usr/bin/env bash
# Builds the game (release) and starts it: ./run.sh [game arguments]
set -euo pipefail
cd "$(dirname "$0")"
scripts/configure-build.sh release blockwild
exec build/release/app/blockwild "$@"
