#!/usr/bin/env bash
# One program per record: a second start on the same conf.ini brings the
# running window to the front and ends; a lock left by a killed copy, or one
# naming no holder, is no obstacle; a live copy that does not answer keeps
# the record to itself; a lock that cannot be used costs one line on stderr
# and one on screen, the program runs, and a second start still finds it.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
start_x
start_app "$BIN"

# again [ARGS]: the program once more on the same record, in the background.
# AGAIN_ENV: more of its environment (NAME=VALUE ...), if any.
again() {
    # shellcheck disable=SC2086
    ( cd "$WORK" && XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb exec env ${AGAIN_ENV:-} ./kivora ) \
        2>"$WORK/again.err" &
    AGAIN_PID=$!
}

# second_start_ends: a start beside the running copy ends at once with 0, quietly.
second_start_ends() {
    local first=$APP_PID
    ( cd "$WORK" && XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb exec ./kivora ) 2>"$WORK/second.err" &
    local second=$!
    for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$second" 2>/dev/null; then kill "$second"; fail "$1: the second start is still running"; fi
    rc=0; wait "$second" || rc=$?
    [ "$rc" = 0 ] || fail "$1: the second start ended with $rc: $(cat "$WORK/second.err")"
    [ ! -s "$WORK/second.err" ] || fail "$1: the second start complained: $(cat "$WORK/second.err")"
    kill -0 "$first" || fail "$1: the first copy ended"
}

menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
# on_top WINDOW: true when WINDOW lies above every other shown window of
# the desktop (xwininfo lists the root's children top first).
on_top() {
    local id top=
    for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
        if xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
            top=$id
            break
        fi
    done
    [ -n "$top" ] && [ "$((top))" = "$(($1))" ]
}
# Another window covers the menu when the second copy starts.
eval "$(xdotool getwindowgeometry --shell "$menu")"
xmessage -geometry 400x300+$X+$Y "elsewhere" &
XM_PID=$!
other=$(wait_window "xmessage") || fail "no xmessage window"
on_top "$other" || fail "the other window is not on top"

again
for _ in $(seq 100); do kill -0 "$AGAIN_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$AGAIN_PID" 2>/dev/null; then fail "the second start is still running"; fi
rc=0; wait "$AGAIN_PID" || rc=$?
[ "$rc" = 0 ] || fail "the second start ended with $rc: $(cat "$WORK/again.err")"
[ ! -s "$WORK/again.err" ] || fail "the second start complained: $(cat "$WORK/again.err")"
kill -0 "$APP_PID" || fail "the first copy ended"
[ "$(xdotool search --onlyvisible --name "^Kivora　～三級～\$" | wc -l)" = 1 ] || fail "two main menus are up"
sleep 0.3
on_top "$menu" || fail "the running window did not come to the front: $(xwininfo -root -children | tail -n 4)"
import -window root "$OUT/one_copy_raised.png"
kill "$XM_PID" 2>/dev/null || true
echo "second start on the same record: ended with 0, the running menu came to the front"

# A copy killed outright leaves its lock; the next start takes it over.
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
[ -e "$WORK/conf.ini.lock" ] || fail "no lock beside the record"
again
APP_PID=$AGAIN_PID
wait_window "Kivora　～三級～" >/dev/null || fail "a dead copy's lock kept the program from starting"
[ ! -s "$WORK/again.err" ] || fail "a dead copy's lock was reported: $(cat "$WORK/again.err")"
echo "a killed copy's lock: taken over quietly"

# A live copy that does not answer (stopped) still owns the record: the
# next start says so in one line and ends with 1 instead of writing beside it.
kill -STOP "$APP_PID"
OWNER_PID=$APP_PID
again
for _ in $(seq 100); do kill -0 "$AGAIN_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$AGAIN_PID" 2>/dev/null && { kill -CONT "$OWNER_PID"; fail "a start beside a silent copy is still running"; }
rc=0; wait "$AGAIN_PID" || rc=$?
kill -CONT "$OWNER_PID"
[ "$rc" = 1 ] || fail "a start beside a silent copy ended with $rc: $(cat "$WORK/again.err")"
[ "$(wc -l <"$WORK/again.err")" = 1 ] && grep -q "conf.ini.lock" "$WORK/again.err" ||
    fail "not one line naming the lock: $(cat "$WORK/again.err")"
echo "silent copy: $(cat "$WORK/again.err")"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
gone "Kivora　～三級～" || fail "the menu stayed up"

# A lock that names no holder (empty, garbled) is no running copy: it is
# replaced without a word.
for content in "" "garbled"; do
    rm -rf "$WORK/conf.ini.lock"
    printf '%s' "$content" >"$WORK/conf.ini.lock"
    again
    APP_PID=$AGAIN_PID
    wait_window "Kivora　～三級～" >/dev/null || fail "a lock reading '$content' kept the program from starting"
    [ ! -s "$WORK/again.err" ] || fail "a lock reading '$content' was reported: $(cat "$WORK/again.err")"
    [ "$(head -n1 "$WORK/conf.ini.lock")" = "$APP_PID" ] ||
        fail "a lock reading '$content' was not replaced: $(cat "$WORK/conf.ini.lock")"
    second_start_ends "after a lock reading '$content'"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    gone "Kivora　～三級～" || fail "the menu stayed up"
done
echo "a lock naming no holder: replaced quietly, and it guards the record"

# A lock that cannot be used (a folder in its place): one line on stderr and
# one on screen, the program runs, and a second start still finds it.
rm -rf "$WORK/conf.ini.lock"
mkdir "$WORK/conf.ini.lock"
AGAIN_ENV=QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 again
APP_PID=$AGAIN_PID
wait_window "Kivora　～三級～" >/dev/null || fail "an unusable lock kept the program from starting"
[ "$(wc -l <"$WORK/again.err")" = 1 ] || fail "not one line about the lock: $(cat "$WORK/again.err")"
grep -q "conf.ini.lock" "$WORK/again.err" || fail "the line does not name the lock: $(cat "$WORK/again.err")"
a11y label メインメニュー "※conf.ini.lock を使えません（二重起動の確認は続けます）" || fail "no note on the main menu"
import -window root "$OUT/one_copy_unusable_lock.png"
second_start_ends "beside an unusable lock"
echo "unusable lock: $(cat "$WORK/again.err")"
echo "1 passed, 0 failed"
