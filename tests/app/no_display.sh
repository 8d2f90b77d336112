#!/usr/bin/env bash
# Started without a display the program says so in one line and ends with
# status 1, instead of Qt's abort: no DISPLAY at all, and one nobody serves.
# Usage: no_display.sh KIVORA
set -uo pipefail
kivora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for display in "" ":63"; do
    rc=0
    ( cd "$work" && exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" \
          XDG_CONFIG_HOME="$work/config" "$kivora" ) >"$work/out" 2>"$work/err" || rc=$?
    lines=$(wc -l <"$work/err")
    if [ "$rc" != 1 ] || [ "$lines" != 1 ] || ! grep -q '^kivora: .*ディスプレイ' "$work/err"; then
        echo "FAIL: DISPLAY='$display': status $rc, $lines lines:" >&2
        cat "$work/err" >&2
        status=1
    fi
done
exit $status
