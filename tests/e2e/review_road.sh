#!/usr/bin/env bash
# A learner over several days, the date given by KIVORA_TODAY: on 2026-01-05
# a random tone quiz of ten terms, 7 right and 3 wrong; then the program is
# started again on later days and the main menu's figures are read through
# the accessibility bus, and conf.ini is checked on disk.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
MENU=メインメニュー

start_x
export KIVORA_TODAY=2026-01-05
start_app "$BIN"
menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
gone "Kivora ～三級～" || fail "the splash screen is still up"
A11Y control $MENU 今日の復習はありません
A11Y control $MENU 試験日を設定

# 単語総合検索 → ten random terms → 声調を解答, 7 right and 3 wrong → F5.
xdotool mousemove --window "$menu" 170 474 click 1
A11Y window 単語総合検索
search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
random_ten "$search"
xdotool mousemove --window "$search" 190 484 click 1
A11Y window 声調を解答
grade_tone 7 3
xdotool mousemove --window "$search" 641 68 click 1   # 戻る
A11Y gone 単語総合検索
# Graded today: nothing is due before tomorrow.
A11Y control $MENU 今日の復習はありません

# On disk: ten cards in the tone quiz's schedule, due in three days when
# right and the next day when wrong, and the day's line.
$PY - "$WORK/conf.ini" <<'PYEOF' || fail "conf.ini does not hold the schedule"
import sys
text = open(sys.argv[1], encoding="latin-1").read()
values = {}  # a key's first line: [REVIEW]'s P2 before [PACE]'s
for l in text.splitlines():
    if "=" in l:
        values.setdefault(*l.split("=", 1))
assert "[REVIEW]" in text and "[DAYS]" in text, text[-300:]
cards = [c for c in values["P2"].split(",")[1:] if c]
dues = sorted(c.split(" ")[3] for c in cards)
assert len(cards) == 10, cards
assert dues == ["2026-01-06"] * 3 + ["2026-01-08"] * 7, dues
assert all(c.split(" ")[2] == "2026-01-05" for c in cards), cards
assert values["2026-01-05"] == "P2:1 10 7 7", values["2026-01-05"]
assert values["SCORE"] == " 7" and values["QUESTIONS"] == " 10", values
print("conf.ini: 10 cards, due", dues[0], "and", dues[-1])
PYEOF
# An exam day, set as the date screen would write it.
printf '[EXAM]\r\nDATE=2026-03-22\r\n' >> "$WORK/conf.ini"
cp "$WORK/conf.ini" "$OUT/review_road_day1.ini"

# restart DAY: the program started again in the same folder on DAY.
restart() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    gone "Kivora　～三級～" || fail "the program did not end"
    ( cd "$WORK" && KIVORA_TODAY=$1 XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./kivora ) &
    APP_PID=$!
    menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear on $1"
    gone "Kivora ～三級～" || fail "the splash screen is still up on $1"
}

# The next day the three wrong answers are due; the exam is 75 days away,
# and 507 terms not started over the 58 days that leave room for two
# reviews make 9 a day.
restart 2026-01-06
A11Y control $MENU "今日の復習 3 語"
A11Y control $MENU "試験まで 75 日（新出 9 語）"
import -window root "$OUT/review_road_day2.png"

# Three days on all ten are due, each counted once; starting the program
# writes nothing.
restart 2026-01-08
A11Y control $MENU "今日の復習 10 語"
A11Y control $MENU "試験まで 73 日（新出 10 語）"
cmp -s "$WORK/conf.ini" "$OUT/review_road_day1.ini" || fail "starting the program changed conf.ini"

# Today's review opens on the ten, with the tone quiz offered for all of them.
xy=$(a11y point $MENU "今日の復習 10 語") || fail "no review entry"
# shellcheck disable=SC2086
xdotool mousemove $xy click 1
A11Y window 今日の復習
A11Y label 今日の復習 "10 語"
A11Y control 今日の復習 声調を解答
import -window root "$OUT/review_road_review.png"
review=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
keys "$review" Escape
A11Y gone 今日の復習

# By keyboard as well: the day's entries follow the painted column, and
# Enter opens them.
keys "$menu"
A11Y focused $MENU 総合出る順
keys "$menu" Tab Tab Tab Tab Tab Tab
A11Y focused $MENU 今日の学習
keys "$menu" Tab
A11Y focused $MENU "今日の復習 10 語"
keys "$menu" Tab Tab
A11Y focused $MENU 学習記録
keys "$menu" Return
A11Y window 学習記録
A11Y focused 学習記録 "毎日の解答数（7日間）"
import -window root "$OUT/review_road_progress.png"
echo "1 passed, 0 failed"
