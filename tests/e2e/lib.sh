# Shared steps of the end-to-end tests: a private X server and a copy of the
# program in a scratch folder, with a scratch configuration folder, so that its
# conf.ini is the test's own and a learner's record on this machine is not read.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PY=/usr/bin/python3
# A11Y ARGS...: a question to the accessibility tree (a11y.py), fatal if no.
A11Y() { $PY "$E2E_DIR/a11y.py" "$@" || fail "$*"; }

start_x() {
    local d
    for d in $(seq 70 99); do
        if [ ! -e "/tmp/.X11-unix/X$d" ] && [ ! -e "/tmp/.X$d-lock" ]; then
            Xvfb ":$d" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$d"
            for _ in $(seq 50); do
                xdpyinfo >/dev/null 2>&1 && return 0
                sleep 0.1
            done
            kill "$XVFB_PID" 2>/dev/null || true
        fi
    done
    fail "no X server could be started"
}

# wait_window NAME: prints the id of the first window with exactly that name.
wait_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# gone NAME: true once no visible window has that name.
gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# answer WINDOW KEY: a real key press into that window (no window manager here).
answer() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.2
    xdotool key "$2"
}

a11y() { /usr/bin/python3 "$E2E_DIR/a11y.py" "$@"; }

# click SCREEN CONTROL: a real click on the control's centre; the window
# under it is remembered for press.
click() {
    local xy
    xy=$(a11y point "$1" "$2") || fail "no $2 on $1"
    # shellcheck disable=SC2086
    xdotool mousemove --sync $xy click 1
    eval "$(xdotool getmouselocation --shell)"
    LAST_WINDOW=$WINDOW
}

# press KEY...: real key presses into the window last clicked.
press() {
    keys "$LAST_WINDOW" "$@"
}

# keys WINDOW [KEY...]: gives that window the keyboard, then real key presses.
keys() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.2
    shift
    [ $# = 0 ] || xdotool key --delay 80 "$@"
    sleep 0.3
}

# It keeps the script's exit status: under set -e a failing last test here
# would turn a skip (77) into a failure.
cleanup() {
    # The program ends normally on SIGTERM (it writes and unlocks its record),
    # so its folder goes only after it has.
    if [ -n "${APP_PID:-}" ]; then
        kill "$APP_PID" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    [ -n "${BUS_PID:-}" ] && kill "$BUS_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "${WORK:-}" ] && rm -rf "$WORK" || true
}
trap cleanup EXIT

# start_a11y_bus: the accessibility bus the program about to start joins.
start_a11y_bus() {
    if [ -x /usr/libexec/at-spi-bus-launcher ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        BUS_PID=$!
        sleep 0.5
    fi
}

# start_app BINARY: the program in a scratch folder, on the accessibility bus.
start_app() {
    WORK=$(mktemp -d)
    cp "$1" "$WORK/kivora"
    start_a11y_bus
    ( cd "$WORK" && XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./kivora ) &
    APP_PID=$!
}

# random_ten SEARCH [SHOT]: on the search screen, the random row's drop-down
# opened by its arrow (pictured into SHOT if given), 10問 picked by the keys,
# then its 検索; fails unless ten terms are found.
random_ten() {
    xdotool mousemove --window "$1" 533 130 click 1   # the free-word box first
    xdotool mousemove --window "$1" 533 172 click 1
    sleep 0.7
    [ -z "${2:-}" ] || import -window root "$2"
    xdotool key Down
    sleep 0.2
    xdotool key Return
    sleep 0.3
    xdotool mousemove --window "$1" 641 172 click 1   # its 検索
    /usr/bin/python3 "$E2E_DIR/a11y.py" label 単語総合検索 "検索結果 10 単語" || fail "the random search did not show 10"
}

# type_answers: for each line "x y text" on stdin, a click into the box at
# x,y and the text typed (the first click also gives the window the keyboard).
type_answers() {
    local first=1 x y text
    while read -r x y text; do
        xdotool mousemove "$x" "$y" click 1
        if [ "$first" = 1 ]; then
            eval "$(xdotool getmouselocation --shell)"
            xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
            xdotool mousemove "$x" "$y" click 1
            first=0
        fi
        sleep 0.1
        xdotool type --delay 40 "$text"
    done
}

# conf.ini's counters, as "NOG QUESTIONS", or "NOG QUESTIONS SCORE" with "score".
counters() {
    [ -f "$WORK/conf.ini" ] || { echo "0 0${1:+ 0}"; return; }
    /usr/bin/python3 - "$WORK/conf.ini" "${1:-}" <<'PYEOF'
import sys
v = dict(l.split("=", 1) for l in open(sys.argv[1], encoding="latin-1").read().splitlines() if "=" in l)
out = [int(v["NOG"]), int(v["QUESTIONS"])] + ([int(v["SCORE"])] if sys.argv[2] else [])
print(*out)
PYEOF
}

# ended WHAT: the program ends by itself with status 0 soon after WHAT.
ended() {
    for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$APP_PID" 2>/dev/null; then fail "$1 did not end the program"; fi
    rc=0; wait "$APP_PID" || rc=$?
    APP_PID=
    [ "$rc" = 0 ] || fail "$1: exit status $rc"
}

# relaunch: the program again in the same folder, on the same record.
relaunch() {
    ( cd "$WORK" && XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./kivora ) &
    APP_PID=$!
}

# grade_tone RIGHT WRONG: the open tone quiz answered (RIGHT right, WRONG
# wrong), graded with F5, left with its 戻る.
grade_tone() {
    local answers xy
    answers=$($PY "$E2E_DIR/search_road.py" answers "$1" "$2") || fail "cannot read the tone quiz"
    type_answers <<< "$answers"
    xdotool key F5
    A11Y control 声調を解答 "得点 *"
    xy=$($PY "$E2E_DIR/search_road.py" button 声調を解答 戻る) || fail "no 戻る on the quiz"
    # shellcheck disable=SC2086
    xdotool mousemove $xy click 1
    A11Y gone 声調を解答
}
