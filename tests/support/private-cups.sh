#!/usr/bin/env bash
# A CUPS scheduler of the tests' own, on a socket in a folder of its own, with one queue that keeps
# each job it is sent as a file: for the tests of printing on a system printer. Nothing outside the folder
# sees it (clients find it only through CUPS_SERVER).
#   private-cups.sh start DIR QUEUE OUTFILE   starts it with QUEUE as its default printer; prints the
#                                             CUPS_SERVER value
#   private-cups.sh stop DIR                  ends it
set -euo pipefail
command=${1:?start or stop}
dir=${2:?folder}
case "$command" in
start)
    queue=${3:?queue name}
    out=${4:?output file}
    command -v cupsd >/dev/null && command -v lpadmin >/dev/null || {
        echo "private-cups: cupsd and lpadmin are missing (Debian cups-daemon, cups-client)" >&2
        exit 3
    }
    mkdir -p "$dir"/{spool/tmp,cache,state,log,bin/backend}
    chmod 755 "$dir"
    chmod 1777 "$dir/spool/tmp"
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    # The queue's device: a backend of our own that keeps each job as the file named in its device URI
    # ("keep:/path"). Run as the scheduler's user (mode 0700).
    cat >"$dir/bin/backend/keep" <<'KEEP'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'file keep "Unknown" "Keeps each job as a file"'
    exit 0
fi
out=${DEVICE_URI#keep:}
if [ -n "$6" ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi && mv "$out.part" "$out"
KEEP
    chmod 700 "$dir/bin/backend/keep"
    # The scheduler starts every backend through its helper there.
    ln -sfn /usr/lib/cups/daemon "$dir/bin/daemon"
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
DataDir /usr/share/cups
ServerBin $dir/bin
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
TempDir $dir/spool/tmp
CONF
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 50); do
        [ -S "$dir/cups.sock" ] && break
        sleep 0.1
    done
    export CUPS_SERVER="$dir/cups.sock"
    # A raw queue: the job reaches the backend as the program sent it (a PDF from Qt).
    lpadmin -p "$queue" -E -v "keep:$out" -m raw 2>/dev/null
    lpadmin -d "$queue"
    echo "$CUPS_SERVER"
    ;;
stop)
    if [ -f "$dir/cupsd.pid" ]; then
        kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
    fi
    ;;
esac
