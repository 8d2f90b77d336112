#!/usr/bin/env bash
# A record that vanishes for a moment is not wiped. Grade a tone quiz, then
#   1. put a folder where conf.ini was and open the search screen (which reads
#      the record again): it says it could not read it; grade again (the save
#      fails); with conf.ini back, the close mark's Yes writes both gradings;
#   2. again with conf.ini gone: the next grading writes the whole record.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
start_x
start_app "$BIN"

# Menu → search (NOTE: the quiet line it must show, if any) → ten at random
# → tone quiz, F5 grades it; back to the menu.
grade_once() {
    local menu search quiz
    menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
    xdotool mousemove --window "$menu" 170 474 click 1
    a11y window 単語総合検索 || fail "単語総合検索 did not open"
    [ -z "${1:-}" ] || a11y label 単語総合検索 "$1" || fail "the search screen does not say: $1"
    search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
    random_ten "$search"
    xdotool mousemove --window "$search" 190 484 click 1
    a11y window 声調を解答 || fail "the tone quiz did not open"
    quiz=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | grep -vx "$search" | head -n1)
    keys "$quiz" F5
    a11y control 声調を解答 "誤答再試験" || fail "F5 did not grade"
    [ -z "${2:-}" ] || a11y label 声調を解答 "$2" || fail "the quiz does not say: $2"
    [ -z "${1:-}" ] || import -window root "$OUT/vanished_record_quiz.png"
    keys "$quiz" Escape
    a11y gone 声調を解答 || fail "Esc did not leave the quiz"
    keys "$search" Escape
    a11y gone 単語総合検索 || fail "Esc did not leave the search screen"
}

quit_by_close_mark() {
    local menu ask
    menu=$(wait_window "Kivora　～三級～") || fail "the main menu is not up"
    xdotool mousemove --window "$menu" 753 24 click 1   # the close mark
    ask=$(wait_window "終了確認") || fail "the close mark did not ask"
    answer "$ask" Return
    ended "Yes"
}

# 1. A folder in conf.ini's place while the search screen reads it.
grade_once
[ "$(counters)" = "1 10" ] || fail "the first grading is not on disk: $(counters)"
mv "$WORK/conf.ini" "$WORK/away.ini"
mkdir "$WORK/conf.ini"
grade_once "※成績を読み込めませんでした" "※成績を保存できませんでした"
rmdir "$WORK/conf.ini"
mv "$WORK/away.ini" "$WORK/conf.ini"
quit_by_close_mark
read -r nog questions <<<"$(counters)"
[ "$nog" = 2 ] || fail "after the folder, conf.ini holds NOG $nog, not both gradings"
echo "a folder for a moment: both gradings kept ($nog $questions)"

# 2. conf.ini gone while the search screen reads it.
relaunch
grade_once
[ "$(counters)" = "3 $((questions + 10))" ] || fail "the third grading is not on disk: $(counters)"
rm "$WORK/conf.ini"
grade_once "※成績を読み込めませんでした"
[ "$(counters)" = "4 $((questions + 20))" ] || fail "after conf.ini went, the grading wrote $(counters)"
quit_by_close_mark
echo "conf.ini gone for a moment: the whole record written again ($(counters))"
echo "1 passed, 0 failed"
