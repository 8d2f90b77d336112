#!/usr/bin/env bash
# The kanji roads: the 総合 order to page 2, a kanji's card stepped on three
# times; the exam analysis to its 筆記TOP10 list.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
start_x
start_app "$BIN"
a11y() { /usr/bin/python3 "$HERE/a11y.py" "$@"; }

# click SCREEN CONTROL: a real click on the control's centre.
click() {
    local xy
    xy=$(a11y point "$1" "$2") || fail "no $2 on $1"
    # shellcheck disable=SC2086
    xdotool mousemove --sync $xy click 1
}

# key SCREEN CONTROL KEY: a real key press into the window under that control.
key() {
    local xy
    xy=$(a11y point "$1" "$2") || fail "no $2 on $1"
    # shellcheck disable=SC2086
    xdotool mousemove --sync $xy
    eval "$(xdotool getmouselocation --shell)"
    keys "$WINDOW" "$3"
}

wait_window "Kivora　～三級～" >/dev/null || fail "the main menu did not appear"
a11y window メインメニュー

# Menu -> 総合出る順 -> page 2.
click メインメニュー 総合出る順
a11y window 総合出る順 || fail "the 総合 list did not open"
a11y control 総合出る順 "第1位 *" || fail "page 1 does not start at rank 1"
key 総合出る順 次へ Next
a11y control 総合出る順 "第11位 *" || fail "PageDown did not turn to page 2"
import -window root "$OUT/browser_list_page2.png"

# A kanji of page 2 -> its card -> 次へ three times.
click 総合出る順 "第14位 *"
a11y window 漢字データ || fail "the kanji card did not open"
a11y control 漢字データ 14/582位 || fail "the card is not on rank 14"
a11y control 漢字データ 総合出る順 || fail "the card's caption is not the list's"
for _ in 1 2 3; do click 漢字データ 次へ; done
a11y control 漢字データ 17/582位 || fail "次へ ×3 did not reach rank 17"
chart=$(a11y describe 漢字データ 重要度チャート) || fail "the chart is not named"
# Kanji 17 of the 総合 order is the kanji with key 17.
want=$(awk -F'\t' '$1 == 17 { n = split($10, t, ","); if (n > 10) n = 10
    printf "総合 %d、ヒアリング %d、関連単語 %d、筆記単語 %d、筆記文 %d", $11, $12, n, $13, $14 }' \
    "$HERE/../../assets/content/kanji.tsv")
[ "$chart" = "$want" ] || fail "the chart reads '$chart', expected '$want'"
import -window root "$OUT/browser_card.png"
key 漢字データ 戻る Escape
a11y gone 漢字データ || fail "Esc did not close the card"
a11y control 総合出る順 "第11位 *" || fail "the list left page 2 under the card"
key 総合出る順 戻る Escape
a11y gone 総合出る順 || fail "Esc did not close the list"

# Menu -> 第51回試験必勝分析 -> 筆記TOP10: rank 10 reads 7回.
click メインメニュー 第51回試験必勝分析
a11y window 第51回試験必勝分析 || fail "the exam menu did not open"
click 第51回試験必勝分析 筆記TOP10
a11y window 筆記TOP10 || fail "the 筆記TOP10 list did not open"
row=$(a11y row 筆記TOP10 第10位.) || fail "no rank 10"
case "$row" in
    "第10位.|第10位 "*"|7回|"*個) ;;
    *) fail "rank 10 reads $row" ;;
esac
row=$(a11y row 筆記TOP10 第1位.)
case "$row" in *"|11回|"*) ;; *) fail "rank 1 reads $row" ;; esac
import -window root "$OUT/browser_top10.png"
key 筆記TOP10 戻る Escape
a11y gone 筆記TOP10 || fail "Esc did not close the TOP10 list"
key 第51回試験必勝分析 戻る Escape
a11y gone 第51回試験必勝分析 || fail "Esc did not close the exam menu"
a11y window メインメニュー
[ ! -e "$WORK/conf.ini" ] || fail "browsing wrote conf.ini"
echo "1 passed, 0 failed"
