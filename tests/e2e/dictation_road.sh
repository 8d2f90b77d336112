#!/usr/bin/env bash
# 聞いて書く on one term found by its pinyin: heard at a real sound server's
# null sink as the quiz opens, nothing read out that tells the term, the
# pinyin typed into the box the quiz opened on, F5, the score, the row
# named by its term, and on disk the quiz's own section, its schedule line
# and its part of the day's line.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sound.sh"
BIN=$1
OUT=$2
sound_tools_present || { echo "pulseaudio, pactl, parec or sox is missing"; exit 77; }
trap 'stop_sound; cleanup' EXIT

start_x
start_sound
start_app "$BIN"
menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
gone "Kivora ～三級～" || fail "the splash screen is still up"
xdotool mousemove --window "$menu" 170 474 click 1 # entry 5
a11y window 単語総合検索 || fail "単語総合検索 did not open"
search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
xdotool mousemove --window "$search" 300 130 click 1 # the free-word box
sleep 0.2
xdotool type --delay 60 xue2xiao4
xdotool key Return
a11y label 単語総合検索 "検索結果 1 単語" || fail "xue2xiao4 was not found"
import -window root "$OUT/dictation_search.png"

# Opening plays the question, and nothing else is heard.
start_recording "$OUT/dictation_open.wav"
click 単語総合検索 聞いて書く
a11y window 聞いて書く || fail "聞いて書く did not open"
sleep 2
stop_recording
secs=$(sound_seconds "$OUT/dictation_open.wav")
[ -n "$secs" ] || fail "nothing reached the sound server on opening"
awk -v s="$secs" 'BEGIN { exit !(s >= 0.15 && s <= 4) }' || fail "the question sounded for $secs s"
echo "the question on opening: $secs s of sound"
a11y control 聞いて書く "1. 聞いて書く" || fail "row 1 is not read as 1. 聞いて書く"
a11y absent 聞いて書く 学校 xue2xiao4 xuéxiào || fail "the term is told before the grading"
a11y focused 聞いて書く "解答 1" || fail "the quiz did not open on the first answer box"
import -window root "$OUT/dictation_open.png"

# Typed into that box, graded by F5.
click 聞いて書く "解答 1"
xdotool type --delay 60 xue2xiao4
press F5
a11y label 聞いて書く "得点 1／1点" || fail "xue2xiao4 was not graded right"
a11y control 聞いて書く "1. 学校" || fail "the graded row does not name its term"
a11y label 聞いて書く "正答 xuéxiào" || fail "the right pinyin is not shown with tone marks"
import -window root "$OUT/dictation_graded.png"

# On disk: the counts in their own section, the schedule line and the day's part.
conf="$WORK/conf.ini"
line() { sed -n "/^\[$1\]/,/^\[/p" "$conf" | tr -d '\r' | sed -n "s/^$2=//p"; }
graded=$(line DICTATION NOGPT | cut -d, -f163)
right=$(line DICTATION NORPT | cut -d, -f163)
[ "$graded $right" = "1 1" ] || fail "学校 counted as graded $graded, right $right in [DICTATION]"
card=$(line REVIEW D | cut -d, -f163)
[ -n "$card" ] || fail "no schedule for 学校 on [REVIEW]'s D line"
echo "学校 on [REVIEW] D: $card"
grep -q "^$(date +%F)=.*D:1 1 1 1" "$conf" || fail "no D part in today's [DAYS] line"
keys=$(sed -n '/^\[STATISTICS\]/,/^\[/p' "$conf" | grep -c '=' || true)
[ "$keys" = 11 ] || fail "[STATISTICS] has $keys keys"
press Escape # graded: nothing to lose
a11y gone 聞いて書く || fail "Esc did not close 聞いて書く"
kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
