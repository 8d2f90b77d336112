#!/usr/bin/env bash
# A grading the disk refused is not lost at exit. Grade a tone quiz, put a
# folder where conf.ini goes, grade the retest (the quiet line shows), then:
#   1. the close mark asks, saying the last results are not saved; No stays;
#      with the folder gone, Yes writes the record and the program ends;
#   2. again, and SIGTERM (a logout) writes it and ends the program.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
start_x
start_app "$BIN"

# Menu → search → ten at random → tone quiz; F5 grades it (nothing typed:
# wrong, but for a term without tone digits, which is right left empty), then
# the disk refuses and F5, F5 retest and grade again. EXPECT is then what
# conf.ini must hold once both gradings are saved.
grade_then_fail_to_save() {
    local menu search quiz nog questions score after wrong
    read -r nog questions score <<<"$(counters score)"
    menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
    xdotool mousemove --window "$menu" 170 474 click 1
    a11y window 単語総合検索 || fail "単語総合検索 did not open"
    search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
    random_ten "$search"
    xdotool mousemove --window "$search" 190 484 click 1
    a11y window 声調を解答 || fail "the tone quiz did not open"
    quiz=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | grep -vx "$search" | head -n1)
    QUIZ=$quiz
    keys "$quiz" F5
    a11y control 声調を解答 "誤答再試験" || fail "F5 did not grade"
    [ "$(counters)" = "$((nog + 1)) $((questions + 10))" ] || fail "the first grading is not on disk: $(counters)"
    read -r _ _ after <<<"$(counters score)"
    wrong=$((10 - (after - score)))
    EXPECT="$((nog + 2)) $((questions + 10 + wrong))"
    rm -f "$WORK/conf.ini"
    mkdir "$WORK/conf.ini"
    keys "$quiz" F5
    sleep 0.7
    keys "$quiz" F5
    a11y label 声調を解答 "※成績を保存できませんでした" || fail "no quiet line for the failed save"
}

# 1. The close mark.
grade_then_fail_to_save
click 声調を解答 終了
ask=$(wait_window "終了確認") || fail "the close mark did not ask"
a11y control 終了確認 "最後の成績を保存できませんでした*" || fail "the question does not say the results are unsaved"
import -window root "$OUT/exit_unsaved_question.png"
answer "$ask" Escape
gone "終了確認" || fail "the question stayed up after No"
kill -0 "$APP_PID" || fail "No ended the program"
rmdir "$WORK/conf.ini"
click 声調を解答 終了
ask=$(wait_window "終了確認") || fail "the close mark did not ask again"
a11y control 終了確認 "本当に終了しますか？" || fail "the plain question did not come back"
answer "$ask" Return
ended "Yes"
[ "$(counters)" = "$EXPECT" ] || fail "after Yes conf.ini holds $(counters), not both gradings ($EXPECT)"
echo "close mark: both gradings kept ($(counters))"

# 2. SIGTERM, as a logout sends it.
relaunch
grade_then_fail_to_save
rmdir "$WORK/conf.ini"
kill -TERM "$APP_PID"
ended "SIGTERM"
[ "$(counters)" = "$EXPECT" ] || fail "after SIGTERM conf.ini holds $(counters), not all four gradings ($EXPECT)"
echo "SIGTERM: every grading kept ($(counters))"
echo "1 passed, 0 failed"
