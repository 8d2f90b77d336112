#!/usr/bin/env bash
# The listening quiz on ten random terms, heard at a real sound server's null
# sink: the first question as the quiz opens, again on a click of its play
# control, and the second as Tab reaches it. A pick by its digit, F5, the
# term named only once graded, and the counts in conf.ini's own section.
# Then the program again with no sound server: the quiz is not opened and
# the search screen says why in one line.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sound.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
sound_tools_present || { echo "pulseaudio, pactl, parec or sox is missing"; exit 77; }
trap 'stop_sound; cleanup' EXIT

# heard FILE WHAT: something about as long as a term reached the sink.
heard() {
    local secs
    secs=$(sound_seconds "$1")
    [ -n "$secs" ] || fail "nothing reached the sound server for $2"
    awk -v s="$secs" 'BEGIN { exit !(s >= 0.15 && s <= 4) }' || fail "$2 sounded for $secs s"
    echo "$2: $secs s of sound"
}

# to_search: menu -> 単語総合検索 -> ten random terms.
to_search() {
    local menu search
    menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
    gone "Kivora ～三級～" || fail "the splash screen is still up"
    xdotool mousemove --window "$menu" 170 474 click 1 # entry 5
    a11y window 単語総合検索 || fail "単語総合検索 did not open"
    search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
    random_ten "$search"
}

start_x
start_sound
start_app "$BIN"
to_search

# Opening plays the first question.
start_recording "$OUT/listening_open.wav"
click 単語総合検索 聞き取り
a11y window 聞き取り || fail "the listening quiz did not open"
sleep 2
stop_recording
heard "$OUT/listening_open.wav" "the first question on opening"
# Nothing read out names the term yet.
a11y control 聞き取り "1. 聞き取り" || fail "row 1 is not read as 1. 聞き取り"
a11y focused 聞き取り 発音を聞く || fail "the quiz did not open on the first play control"
import -window root "$OUT/listening_open.png"

# A click on its play control plays it again.
start_recording "$OUT/listening_click.wav"
click 聞き取り 発音を聞く
sleep 2
stop_recording
heard "$OUT/listening_click.wav" "a click on the play control"

# Tab: the first question's forms, then the second question, heard as reached.
press Tab
start_recording "$OUT/listening_tab.wav"
press Tab
sleep 2
stop_recording
heard "$OUT/listening_tab.wav" "the second question reached by Tab"
a11y focused 聞き取り 発音を聞く || fail "Tab did not go on to the next play control"

# A digit picks; F5 grades; the row then names its term.
press 2 F5
a11y control 聞き取り "得点 *" || fail "F5 did not grade"
name=$(a11y name 聞き取り "1. *")
[ "$name" != "1. 聞き取り" ] || fail "the graded row still hides its term"
written=${name#1. }
pinyin=$(awk -F'\t' -v w="$written" '$2 == w { print $3 }' "$HERE/../../assets/content/terms.tsv")
[ -n "$pinyin" ] || fail "row 1 is named $name"
echo "row 1 was $written ($pinyin)"
import -window root "$OUT/listening_graded.png"

# Ten terms graded, in conf.ini's own section; [STATISTICS] keeps its keys.
conf="$WORK/conf.ini"
grep -q '^\[LISTENING\]' "$conf" || fail "no [LISTENING] in conf.ini"
graded=$(sed -n 's/^NOGPT=//p' "$conf" | tr -d '\r' | tr ',' '\n' | grep -c '^1$' || true)
[ "$graded" = 10 ] || fail "$graded terms counted as graded, not 10"
keys=$(sed -n '/^\[STATISTICS\]/,/^\[/p' "$conf" | grep -c '=' || true)
[ "$keys" = 11 ] || fail "[STATISTICS] has $keys keys"
press Escape
a11y gone 聞き取り || fail "Esc did not close the listening quiz"

# No sound server at all: one line on the search screen, no quiz.
kill "$APP_PID" "$BUS_PID" 2>/dev/null || true
wait "$APP_PID" "$BUS_PID" 2>/dev/null || true
rm -rf "$WORK"
stop_sound
export PULSE_SERVER=unix:/nonexistent/kivora-no-server
start_app "$BIN"
to_search
click 単語総合検索 聞き取り
a11y label 単語総合検索 聞き取りには音声が必要です || fail "no note without a sound server"
a11y gone 聞き取り || fail "the quiz opened without sound"
import -window root "$OUT/listening_no_server.png"
kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
