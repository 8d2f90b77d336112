#!/usr/bin/env bash
# Today's new terms through a whole day, the date given by KIVORA_TODAY: on
# 2026-01-08 the exam day is set, the plan's ten new terms are answered in
# the tone quiz, and the same ten stay offered in the other study modes that
# day, each mode saying what it has had today; the next day brings ten others.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
MENU=メインメニュー
PLAN=試験までの計画

# terms NAME [choosing]: the written forms of the term pictures the screen
# shows, sorted; on a screen of Japanese choices a written form that is also
# a Japanese translation (such as 去年) is left out.
terms() {
    $PY - "$@" <<'PYEOF'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
import a11y
with open(os.path.join(os.environ["E2E_DIR"], "..", "..", "assets", "content", "terms.tsv"), encoding="utf-8") as fh:
    rows = [line.split("\t") for line in list(fh)[1:]]
written = {r[1] for r in rows}
if len(sys.argv) > 2:
    written -= {r[3] for r in rows}
w = a11y.window(sys.argv[1])
print(" ".join(sorted({n.name for n in a11y.walk(w, []) if n.getRoleName() == "push button"
                       and a11y.showing(n) and n.name in written})))
PYEOF
}
export E2E_DIR

start_x
export KIVORA_TODAY=2026-01-08
start_app "$BIN"
menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
gone "Kivora ～三級～" || fail "the splash screen is still up"

# 試験日を設定 → the first regular exam day (2026-03-22, 73 days away).
click $MENU 試験日を設定
A11Y window 試験日
click 試験日 "2026年3月22日（日）"
click 試験日 この日に決める
A11Y gone 試験日
A11Y control $MENU "試験まで 73 日（新出 10 語）"

# The plan: ten new terms in every mode.
click $MENU "試験まで 73 日（新出 10 語）"
A11Y window $PLAN
A11Y control $PLAN 声調を解答
A11Y control $PLAN 日訳を解答
A11Y control $PLAN 聞き取り
A11Y label $PLAN "10 語"
import -window root "$OUT/plan_road_morning.png"

# 声調を解答, all ten right, graded, back to the plan.
click $PLAN 声調を解答
A11Y window 声調を解答
tone_terms=$(terms 声調を解答)
[ "$(wc -w <<< "$tone_terms")" = 10 ] || fail "the tone quiz does not show ten terms: $tone_terms"
grade_tone 10 0

# The same ten stay today's set in the other modes; the tone quiz says it
# has had them.
A11Y window $PLAN
A11Y control $PLAN 日訳を解答
A11Y control $PLAN 聞き取り
A11Y label $PLAN "10 語（今日 10 語解答済み）"
A11Y label $PLAN "10 語"
import -window root "$OUT/plan_road_after_tone.png"
plan=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
keys "$plan" Escape
A11Y gone $PLAN
A11Y control $MENU "試験まで 73 日"

# Opened again from the menu: 日訳を解答 opens on the same terms.
click $MENU "試験まで 73 日"
A11Y window $PLAN
click $PLAN 日訳を解答
A11Y window 日訳を解答
translation_terms=$(terms 日訳を解答 choosing)
[ -n "$translation_terms" ] || fail "the translation quiz shows no term"
for t in $translation_terms; do
    grep -qw "$t" <<< "$tone_terms" || fail "$t is not one of today's terms ($tone_terms)"
done
echo "today's terms in 日訳を解答: $translation_terms"

# On disk: ten tone cards from today, the exam day.
$PY - "$WORK/conf.ini" <<'PYEOF' || fail "conf.ini does not hold today's terms"
import sys
text = open(sys.argv[1], encoding="latin-1").read()
section, values = "", {}
for line in text.splitlines():
    if line.startswith("["):
        section = line.strip("[]")
    elif "=" in line:
        values.setdefault(section, dict()).setdefault(*line.split("=", 1))
cards = [c for c in values["REVIEW"]["P2"].split(",")[1:] if c]
assert len(cards) == 10 and all(c.split(" ")[2] == "2026-01-08" for c in cards), cards
assert values["EXAM"]["DATE"] == "2026-03-22", values["EXAM"]
print("conf.ini: 10 tone cards from 2026-01-08, exam 2026-03-22")
PYEOF

# The next day: ten other terms.
kill "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true
gone "Kivora　～三級～" || fail "the program did not end"
( cd "$WORK" && KIVORA_TODAY=2026-01-09 XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./kivora ) &
APP_PID=$!
menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear on the next day"
A11Y control $MENU "試験まで 72 日（新出 10 語）"
echo "1 passed, 0 failed"
