#!/usr/bin/env bash
# Runs one scenario of the accessibility harness against the real program: a virtual X display, a D-Bus
# session of its own with the AT-SPI bus, then the scenario under Debian's python3 (which has the AT-SPI
# bindings). Everything it starts ends with it; the scenario is bounded by KORVA_A11Y_TIMEOUT seconds.
#   KORVA_BIN=build/bin/korva bash tests/a11y/run.sh tests/a11y/scenarios/<name>.py
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scenario=${1:?give a scenario file}
: "${KORVA_BIN:?set KORVA_BIN to the korva executable}"
python=/usr/bin/python3

missing=()
for tool in Xvfb dbus-run-session timeout; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=("at-spi2-core")
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    missing+=("gir1.2-atspi-2.0 python3-gi")
if [ ${#missing[@]} -gt 0 ]; then
    echo "a11y harness: missing ${missing[*]} (bash scripts/install-deps.sh installs them)" >&2
    exit 1
fi

# The X server picks a free display itself and tells its number (-displayfd), so that runs side by
# side (other builds, other harnesses) never share one.
tmp=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
mkfifo "$tmp/display"
# -noreset: the server would otherwise reset when its first client (the AT-SPI bus launcher) leaves,
# refusing the program's connection meanwhile.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
if ! read -r -t 30 display <"$tmp/display" || [ -z "$display" ]; then
    echo "a11y harness: the virtual display did not start" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"

export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1
export KORVA_BIN
# No desktop's theme or session leaks in: Qt's own file dialogs, the generic look.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
status=0
timeout -k 10 "${KORVA_A11Y_TIMEOUT:-180}" dbus-run-session -- "$python" "$scenario" || status=$?
if [ "$status" -ne 0 ] && [ -s "$tmp/xvfb.log" ]; then
    echo "a11y harness: the virtual display said:" >&2
    cat "$tmp/xvfb.log" >&2
fi
exit "$status"
