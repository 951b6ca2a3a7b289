#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "KORVA 2018 is a desktop program and needs a display: run it in a desktop session," >&2
    echo "or under a virtual display such as: xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi
exec build/bin/korva
