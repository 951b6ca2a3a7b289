#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing (the
# second line: making and checking the Debian package; the third: the accessibility harness; the
# fourth: a CUPS scheduler for the printer tests).
set -euo pipefail
want=(cmake make g++ qt6-base-dev libzint-dev fonts-liberation libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev poppler-utils zbar-tools libqt6svg6 unrtf
    dpkg-dev file help2man desktop-file-utils appstream libxml2-utils shared-mime-info
    xvfb dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi libx11-6 qt6-qpa-plugins
    cups-daemon cups-client)
missing=()
for p in "${want[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
