#!/usr/bin/env bash
# Runs a Windows test program under Wine without a display:
#   run_under_wine.sh PREFIX PROGRAM [ARGUMENTS...]
# PREFIX is a Wine prefix of the build's own, made on first use with Wine's
# null graphics driver (windows exist and take messages, nothing is drawn).
set -euo pipefail

prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer: the tests use neither, and the prefix is made
# without network access.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

ready="$prefix/.dorvane-null-driver"
if [ ! -f "$ready" ]; then
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    log="$prefix.boot.log"
    if ! wineboot --init >"$log" 2>&1; then
        echo "run_under_wine: wineboot failed:" >&2
        cat "$log" >&2
        exit 1
    fi
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1
    # The driver is chosen when the prefix's processes start.
    wineserver --kill >/dev/null 2>&1 || true
    wineserver --wait
    touch "$ready"
fi

status=0
wine "$@" || status=$?
wineserver --wait
exit "$status"
