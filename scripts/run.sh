#!/usr/bin/env bash
# Builds the program and starts it. Until the main window exists this shows the command-line
# companion's help.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec build/bin/korva-cli --help
