#!/usr/bin/env bash
# The main menu, help and about by keyboard alone (no pointer), read back
# through the accessibility bus: each button heard once, focus where the keys
# put it, the exit question in Japanese.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
start_x
start_app "$BIN"

MENU=メインメニュー
menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
A11Y buttons $MENU 総合出る順 ヒアリング出る順 筆記単語出る順 筆記文出る順 単語総合検索 第51回試験必勝分析 今日の学習 今日の復習はありません 試験日を設定 学習記録 ヘルプ 終了 パンダ
keys "$menu"
A11Y focused $MENU 総合出る順

# From start-up, Tab Tab Enter opens the third entry: the close mark is not
# where the keyboard starts. The list opens on its first kanji.
keys "$menu" Tab Tab Return
list=$(wait_window "Kivora ～三級～") || fail "Tab Tab Enter opened no list"
A11Y focused 筆記単語出る順 "第1位 *"
keys "$list" Escape
A11Y gone 筆記単語出る順
kill -0 "$APP_PID" || fail "Tab Tab Enter ended the program"
keys "$menu" shift+Tab shift+Tab
A11Y focused $MENU 総合出る順

# Help by F1: the contents, an entry by Tab and Enter, the next topic by PageDown, out by Esc.
keys "$menu" F1
help=$(wait_window "Kivora ～三級～") || fail "F1 did not open help"
A11Y buttons ヘルプ １．はじめに ２．出る順（漢字データベース） ３．単語総合検索 ４．ピンインの問題 ５．日訳の問題 ６．ショートカットキー ７．その他 ８．発音を聞く ９．毎日の学習 次へ 閉じる
A11Y focused ヘルプ １．はじめに
keys "$help" Tab
import -window root "$OUT/help_focus.png"
keys "$help" Return
A11Y label ヘルプ 2.出る順（漢字データベース）
A11Y buttons ヘルプ 前へ 次へ 閉じる
keys "$help" Next
A11Y label ヘルプ 3.単語総合検索
keys "$help" Escape
A11Y gone ヘルプ
gone "Kivora ～三級～" || fail "Esc did not close help"

# About from the mascot: closed by Esc, by Enter, and by the reader's 閉じる.
keys "$menu"
A11Y focused $MENU 総合出る順
keys "$menu" shift+Tab shift+Tab shift+Tab
A11Y focused $MENU パンダ
for how in Escape Return reader; do
    keys "$menu" Return
    A11Y window このソフトについて
    about=$(xdotool search --onlyvisible --name "^Kivora　～三級～\$" | grep -vx "$menu" | head -n1)
    [ -n "$about" ] || fail "no about window"
    if [ "$how" = reader ]; then A11Y action このソフトについて 閉じる; else keys "$about" "$how"; fi
    A11Y gone このソフトについて
    keys "$menu"
    A11Y focused $MENU パンダ
done

# The close mark by keyboard: the question in Japanese, No by Esc, Yes by Enter.
keys "$menu" Tab Tab
A11Y focused $MENU 終了
keys "$menu" Return
ask=$(wait_window "終了確認") || fail "Enter on the close mark did not ask"
A11Y buttons 終了確認 "はい(Y)" "いいえ(N)"
import -window root "$OUT/exit_question_keyboard.png"
keys "$ask" Escape
gone "終了確認" || fail "Esc did not answer No"
kill -0 "$APP_PID" || fail "No ended the program"
keys "$menu" Return
ask=$(wait_window "終了確認") || fail "the close mark did not ask again"
keys "$ask" Return
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$APP_PID" 2>/dev/null; then fail "Yes did not end the program"; fi
rc=0; wait "$APP_PID" || rc=$?
APP_PID=
[ "$rc" = 0 ] || fail "exit status $rc"
echo "1 passed, 0 failed"
