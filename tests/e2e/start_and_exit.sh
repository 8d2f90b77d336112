#!/usr/bin/env bash
# Start-up to the main menu, then the close mark: No keeps the program, Yes ends it.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
start_x
start_app "$BIN"

menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
eval "$(xdotool getwindowgeometry --shell "$menu")"
[ "$WIDTH" = 779 ] && [ "$HEIGHT" = 599 ] || fail "client area is ${WIDTH}x${HEIGHT}"
gone "Kivora ～三級～" || fail "the splash screen is still up"
[ ! -e "$WORK/conf.ini" ] || fail "start-up wrote conf.ini"
/usr/bin/python3 "$(dirname "$0")/menu_state.py" 0 0 泣いている || fail "the main menu reads wrong"
import -window root "$OUT/main_menu.png"

# The close mark sits in the top-right corner (hot spot 737,8 33x33).
xdotool mousemove --window "$menu" 753 24 click 1
ask=$(wait_window "終了確認") || fail "the close mark did not ask"
import -window root "$OUT/exit_question.png"
answer "$ask" Escape     # Escape answers No
gone "終了確認" || fail "the question stayed up after No"
kill -0 "$APP_PID" || fail "No ended the program"
wait_window "Kivora　～三級～" >/dev/null || fail "the main menu went away after No"

xdotool mousemove --window "$menu" 753 24 click 1
ask=$(wait_window "終了確認") || fail "the close mark did not ask again"
answer "$ask" Return     # Yes is the default button
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$APP_PID" 2>/dev/null; then fail "Yes did not end the program"; fi
rc=0; wait "$APP_PID" || rc=$?
APP_PID=
[ "$rc" = 0 ] || fail "exit status $rc"
[ ! -e "$WORK/conf.ini" ] || fail "leaving wrote conf.ini"
echo "1 passed, 0 failed"
