#!/usr/bin/env bash
# The shared steps' EXIT trap keeps a script's own exit status: a skip (77)
# stays a skip, a pass a pass and a failure a failure, whatever the trap finds
# left to clean up.
lib="$(dirname "$0")/lib.sh"
status=0
for want in 0 1 77; do
    for work in "" "$(mktemp -d)"; do
        got=0
        WORK_SET=$work bash -c '. "$1"; WORK=$WORK_SET; exit "$2"' _ "$lib" "$want" || got=$?
        if [ "$got" != "$want" ]; then
            echo "FAIL: exit $want with WORK='$work' came out as $got" >&2
            status=1
        fi
        [ -z "$work" ] || [ ! -e "$work" ] || { echo "FAIL: $work was not removed" >&2; status=1; }
    done
done
exit $status
