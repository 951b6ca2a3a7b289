#!/usr/bin/env bash
# Runs one scenario of the accessibility harness against the real program: a virtual X display, a D-Bus
# session of its own with the AT-SPI bus, then the scenario under Debian's python3 (which has the AT-SPI
# bindings). Everything it starts ends with it; the whole run is bounded by KORVA_A11Y_TIMEOUT seconds.
#   KORVA_BIN=build/bin/korva bash tests/a11y/run.sh tests/a11y/scenarios/<name>.py
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scenario=${1:?give a scenario file}
: "${KORVA_BIN:?set KORVA_BIN to the korva executable}"
python=/usr/bin/python3

missing=()
for tool in xvfb-run dbus-run-session timeout; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=("at-spi2-core")
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    missing+=("gir1.2-atspi-2.0 python3-gi")
if [ ${#missing[@]} -gt 0 ]; then
    echo "a11y harness: missing ${missing[*]} (bash scripts/install-deps.sh installs them)" >&2
    exit 1
fi

export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1
export KORVA_BIN
# No desktop's theme or session leaks in: Qt's own file dialogs, the generic look.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
exec timeout -k 10 "${KORVA_A11Y_TIMEOUT:-180}" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- "$python" "$scenario"
