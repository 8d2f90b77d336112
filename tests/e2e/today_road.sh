#!/usr/bin/env bash
# 今日の学習 walked through a day, the date given by KIVORA_TODAY: three terms
# due in the tone quiz and an exam day set. The road says how long the day
# takes, opens each step with Enter, and its closing figures agree with the
# day's line in conf.ini.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
MENU=メインメニュー
ROAD=今日の学習

start_x
WORK=$(mktemp -d)
cp "$BIN" "$WORK/kivora"
card="2.3065 2.11810397 2026-01-05 2026-01-08"
{
    printf '[REVIEW]\r\nP2=,%s,%s,%s' "$card" "$card" "$card"
    for _ in $(seq 4 517); do printf ','; done
    printf '\r\n[DAYS]\r\n2026-01-05=P2:1 3 3 3\r\n2026-01-07=R:1 4 2 2\r\n[EXAM]\r\nDATE=2026-03-22\r\n'
} > "$WORK/conf.ini"
start_a11y_bus
export PULSE_SERVER=unix:/nonexistent/kivora-no-server
( cd "$WORK" && KIVORA_TODAY=2026-01-08 XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./kivora ) &
APP_PID=$!
menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
gone "Kivora ～三級～" || fail "the splash screen is still up"
import -window root "$OUT/today_road_menu.png"

# Before the first step, how long the day takes at 8 s an answer (nothing
# timed yet): 3 reviews, 10 new terms in two quizzes, 13 heard: 288 s.
click $MENU $ROAD
A11Y window $ROAD
A11Y name $ROAD "今日の学習は、あなたのこれまでの解答の速さで およそ 5 分です*" > /dev/null
A11Y focused $ROAD "1. 今日の復習"
import -window root "$OUT/today_road_start.png"
road=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)

# 1. Enter opens today's review; its three terms in the tone quiz, all right.
keys "$road" Return
A11Y window 今日の復習
click 今日の復習 声調を解答
A11Y window 声調を解答
grade_tone 3 0
A11Y name 今日の復習 "今日復習する単語はもうありません。次は、試験までの計画で今日始める新しい単語 10 語です。次の復習は*" > /dev/null
press Escape
A11Y gone 今日の復習

# 2. Enter on the next step: today's new terms, eight of ten right.
keys "$road"
A11Y focused $ROAD "2. 新しい単語"
keys "$road" Return
A11Y window 試験までの計画
click 試験までの計画 声調を解答
A11Y window 声調を解答
grade_tone 8 2
press Escape
A11Y gone 試験までの計画

# 3. The listening round needs sound, which this road has not: it says so
# in one line and the road goes on.
keys "$road"
A11Y focused $ROAD "3. 聞き取り"
keys "$road" Return
A11Y label $ROAD 聞き取りには音声が必要です

# 4. The day's close.
keys "$road"
A11Y focused $ROAD "4. 今日のまとめ"
keys "$road" Return
A11Y window 今日のまとめ
import -window root "$OUT/today_road_close.png"
said=$($PY "$HERE/a11y.py" name 今日のまとめ "今日：*") || fail "no closing figures"
echo "$said"
$PY - "$WORK/conf.ini" "$said" <<'PYEOF' || fail "the closing figures disagree with conf.ini"
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
said = sys.argv[2]
line = dict(l.split("=", 1) for l in text.splitlines() if "=" in l)["2026-01-08"]
answers = right = 0
for part in line.split(","):
    g, a, r, f = map(int, part.split(":")[1].split())
    answers += a
    right += r
want = f"今日：解答 {answers} 問、正解 {right} 問、始めた単語 10 語、"
assert said.startswith(want), (said, want)
assert answers == 13 and right == 11, line
assert "続けて学習した日：2 日。" in said, said
assert re.search(r"明日：復習 \d+ 語、新しい単語 \d+ 語。", said), said
assert "[PACE]" in text and "[STATISTICS]" not in text.split("[PACE]")[1], text[-200:]
print("closing figures agree with", line)
PYEOF
keys "$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | tail -n1)" Escape
A11Y gone 今日のまとめ
A11Y gone $ROAD
echo "1 passed, 0 failed"
