#!/usr/bin/env bash
# Menu → 単語総合検索 → "１文字" typed full-width → 検索 → random 10問
# picked in the real drop-down → 検索 →
# 声調を解答 → answers typed (7 right, 3 wrong) → F5 → 戻る → 戻る, then
# conf.ini on disk and the menu's coverage read through the accessibility bus.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
PY=/usr/bin/python3
start_x
start_app "$BIN"

menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
gone "Kivora ～三級～" || fail "the splash screen is still up"

# A record written meanwhile (ten terms right in the pinyin quiz): the
# search screen reads it again when it opens.
{
    printf '[STATISTICS]\r\nNAME=\r\n'
    line=""
    for k in $(seq 517); do if [ "$k" -le 10 ]; then line="$line,1"; else line="$line,0"; fi; done
    printf 'P_NOGPT=%s\r\nP_NORPT=%s\r\n' "$line" "$line"
} > "$WORK/conf.ini"

# Entry 5 of the menu (box 70,452 203x44).
xdotool mousemove --window "$menu" 170 474 click 1
sleep 1
$PY "$HERE/a11y.py" window 単語総合検索 || fail "単語総合検索 did not open"
search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
$PY "$HERE/search_road.py" rows || fail "the search screen reads wrong"

# Character-count row: typed full-width, as a Japanese input method types
# digits. xdotool types a character the keymap lacks by binding a spare key
# to its keysym for the moment.
xdotool mousemove --window "$search" 300 256 click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 80 "１文字"
sleep 0.3
$PY "$HERE/search_road.py" typed 文字数検索 "１文字" || fail "the typed condition did not arrive as typed"
xdotool mousemove --window "$search" 641 256 click 1   # its 検索
$PY "$HERE/a11y.py" label 単語総合検索 "検索結果 55 単語" || fail "１文字 did not find the 55 one-character terms"
import -window root "$OUT/search_fullwidth.png"

# Random row: open the list with its arrow, walk down to 10問 with the keys.
random_ten "$search" "$OUT/search_dropdown.png"
import -window root "$OUT/search_result.png"

# 声調を解答 (toneQuizButton at 117,470; its caption lies over it).
xdotool mousemove --window "$search" 190 484 click 1
$PY "$HERE/a11y.py" window 声調を解答 || fail "the tone quiz did not open"
answers=$($PY "$HERE/search_road.py" answers 7 3) || fail "cannot read the tone quiz"
type_answers <<< "$answers"
import -window root "$OUT/tone_quiz_answered.png"
xdotool key F5
sleep 1
import -window root "$OUT/tone_quiz_graded.png"

# The grading is on disk.
$PY - "$WORK/conf.ini" <<'PYEOF' || fail "conf.ini does not hold the grading"
import sys
values = {}
for line in open(sys.argv[1], encoding="latin-1").read().splitlines():
    if "=" in line:
        k, v = line.split("=", 1)
        values[k] = v
def total(key):
    return sum(int(x or 0) for x in values[key].split(","))
def items(key):
    return len(values[key].split(","))
want = {"SCORE": " 7", "QUESTIONS": " 10", "RATE": " 70", "NOG": " 1"}
got = {k: values.get(k) for k in want}
assert got == want, got
assert (total("P2_NOGPT"), total("P2_NORPT")) == (10, 7), (total("P2_NOGPT"), total("P2_NORPT"))
assert (total("P_NOGPT"), total("P_NORPT"), total("R_NOGPT")) == (10, 10, 0)
assert all(items(k) == 518 for k in ("P_NOGPT", "P2_NOGPT", "R_NORPT"))
print("conf.ini:", got)
PYEOF

xy=$($PY "$HERE/search_road.py" button 声調を解答 戻る) || fail "no 戻る on the quiz"
xdotool mousemove $xy click 1
$PY "$HERE/a11y.py" gone 声調を解答 || fail "戻る did not close the quiz"
$PY "$HERE/a11y.py" label 単語総合検索 "検索結果 10 単語" || fail "the search screen changed under the quiz"
xdotool mousemove --window "$search" 641 68 click 1   # 戻る
$PY "$HERE/a11y.py" gone 単語総合検索 || fail "戻る did not close the search"
# 10 + 7 terms right over the two pinyin quizzes: floor(17 × 100 / 517 / 2) = 1.
$PY "$HERE/menu_state.py" 1 0 泣いている || fail "the menu's coverage does not show the grading"
import -window root "$OUT/menu_after.png"

# A second afternoon: the tone quiz past half its terms, so the pinyin quiz
# is open. The search screen decides that from the record the menu holds and
# then rereads the file, so the second opening offers it.
{
    printf '[STATISTICS]\r\nNAME=\r\n'
    line=""
    for k in $(seq 517); do if [ "$k" -le 270 ]; then line="$line,1"; else line="$line,0"; fi; done
    printf 'P2_NOGPT=%s\r\nP2_NORPT=%s\r\n' "$line" "$line"
} > "$WORK/conf.ini"
open_search() {
    xdotool mousemove --window "$menu" 170 474 click 1
    $PY "$HERE/a11y.py" window 単語総合検索 || fail "単語総合検索 did not open"
    sleep 0.5
    search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
}
open_search
xdotool mousemove --window "$search" 641 68 click 1   # 戻る
$PY "$HERE/a11y.py" gone 単語総合検索 || fail "戻る did not close the search"
open_search

# free_word TEXT: typed into the free-word box and searched with Enter, which
# shows the results and moves the focus to the first study button without
# pressing it.
free_word() {
    xdotool mousemove --window "$search" 300 130 click 1
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 60 "$1"
    xdotool key Return
    sleep 1
    $PY "$HERE/a11y.py" gone 声調を解答 || fail "Enter in the free-word box opened the tone quiz"
    $PY "$HERE/a11y.py" focused 単語総合検索 声調を解答 || fail "Enter did not leave the focus on 声調を解答"
}
free_word xue2xiao4
$PY "$HERE/a11y.py" label 単語総合検索 "検索結果 1 単語" || fail "xue2xiao4 was not found"
# A trailing space, invisible in the box, is not part of the answer.
xdotool mousemove --window "$search" 186 526 click 1   # ﾋﾟﾝｲﾝを解答
$PY "$HERE/a11y.py" window ﾋﾟﾝｲﾝを解答 || fail "the pinyin quiz did not open"
xy=$($PY "$HERE/a11y.py" point ﾋﾟﾝｲﾝを解答 "解答 1") || fail "no answer box on the pinyin quiz"
xdotool mousemove $xy click 1
xdotool type --delay 60 "xue2xiao4 "
xdotool key F5
$PY "$HERE/a11y.py" label ﾋﾟﾝｲﾝを解答 "得点 1／1点" || fail "xue2xiao4 with a trailing space was not graded right"
import -window root "$OUT/pinyin_trailing_space.png"
xdotool key Escape   # graded: no question
$PY "$HERE/a11y.py" gone ﾋﾟﾝｲﾝを解答 || fail "Esc did not close the graded pinyin quiz"

# Loosened: the case and the digits set aside, said on the screen.
free_word zhongguo
$PY "$HERE/a11y.py" label 単語総合検索 "大文字・声調の数字を無視して 1 語" || fail "zhongguo was not read loosely"
import -window root "$OUT/search_loosened.png"

# Full-width digits typed into the tone quiz's box arrive half-width.
free_word hao3wan2r
xdotool key Return   # a new press: now the study button
$PY "$HERE/a11y.py" window 声調を解答 || fail "Enter on 声調を解答 did not open the tone quiz"
xy=$($PY "$HERE/a11y.py" point 声調を解答 "解答 1") || fail "no answer box on the tone quiz"
xdotool mousemove $xy click 1
xdotool type --delay 80 "３２"
sleep 0.3
# Esc with an ungraded answer asks first; No (Esc again) keeps the quiz and
# the answer.
xdotool key Escape
ask=$(wait_window "確認") || fail "Esc with a typed answer did not ask"
answer "$ask" Escape
$PY "$HERE/a11y.py" window 声調を解答 || fail "answering No left the quiz"
xdotool mousemove $xy click 1
xdotool key F5
$PY "$HERE/a11y.py" label 声調を解答 "得点 1／1点" || fail "３２ was not graded right"
import -window root "$OUT/tone_fullwidth.png"
xdotool key Escape
$PY "$HERE/a11y.py" gone 声調を解答 || fail "Esc did not close the graded tone quiz"

# Four clicks on 次へ 200 ms apart turn four pages of the answer list.
free_word a
xdotool mousemove --window "$search" 594 484 click 1   # 解答を確認
$PY "$HERE/a11y.py" window 解答を確認 || fail "the answer list did not open"
xy=$($PY "$HERE/a11y.py" point 解答を確認 次へ) || fail "no 次へ on the answer list"
xdotool mousemove $xy click --repeat 4 --delay 200 1
$PY "$HERE/search_road.py" page 解答を確認 5 || fail "four clicks on 次へ did not turn four pages"
import -window root "$OUT/answer_list_page5.png"
xdotool key Escape
$PY "$HERE/a11y.py" gone 解答を確認 || fail "Esc did not close the answer list"
echo "1 passed, 0 failed"
