#!/usr/bin/env bash
# The kanji roads: the 総合 order to page 2, a kanji's card stepped on three
# times, a tone quiz on its related terms graded and conf.ini written; the
# exam analysis to its 筆記TOP10 list.
. "$(dirname "$0")/lib.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
start_x
start_app "$BIN"
wait_window "Kivora　～三級～" >/dev/null || fail "the main menu did not appear"
a11y window メインメニュー

# Menu -> 総合出る順 -> page 2.
click メインメニュー 総合出る順
a11y window 総合出る順 || fail "the 総合 list did not open"
a11y control 総合出る順 "第1位 *" || fail "page 1 does not start at rank 1"
click 総合出る順 総合出る順
press Next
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

# 声調を解答 on kanji 17: one row for each related term, in a random order.
tkeys=$(awk -F'\t' '$1 == 17 { print $10 }' "$HERE/../../assets/content/kanji.tsv")
n=$(echo "$tkeys" | tr ',' '\n' | wc -l)
click 漢字データ 声調を解答
a11y window 声調を解答 || fail "the tone quiz did not open"
# Each row's term picture is named by its written form; answer with its tones.
for i in $(seq "$n"); do
    written=$(a11y row 声調を解答 "$i." | cut -d'|' -f2)
    tones=$(awk -F'\t' -v w="$written" '$2 == w { gsub(/[^0-9]/, "", $3); print $3 }' \
        "$HERE/../../assets/content/terms.tsv")
    [ -n "$tones" ] || fail "row $i shows no known term ($written)"
    click 声調を解答 "解答 $i"
    press $(echo "$tones" | sed 's/./& /g')
done
press F5
a11y control 声調を解答 "得点 $n／${n}点" || fail "F5 did not grade the quiz $n／$n"
import -window root "$OUT/browser_tone_quiz.png"
[ -s "$WORK/conf.ini" ] || fail "grading did not write conf.ini"
# Each related term graded once in the tone quiz, no other term.
graded=$(grep -a '^P2_NOGPT=' "$WORK/conf.ini" | tr -d '\r' | cut -d= -f2 |
    awk -F, '{ for (k = 2; k <= NF; ++k) if ($k + 0 > 0) printf "%s%d", (n++ ? "," : ""), k - 1 }')
[ "$graded" = "$tkeys" ] || fail "conf.ini counts the terms $graded graded, expected $tkeys"
right=$(grep -a '^P2_NORPT=' "$WORK/conf.ini" | tr -d '\r' | cut -d= -f2 |
    awk -F, '{ for (k = 2; k <= NF; ++k) if ($k + 0 > 0) printf "%s%d", (n++ ? "," : ""), k - 1 }')
[ "$right" = "$tkeys" ] || fail "conf.ini counts the terms $right right, expected $tkeys"
# Numbers are written as the record has always written them, with a leading blank.
grep -aq "^SCORE= *$n.$" "$WORK/conf.ini" || fail "conf.ini does not count $n right answers"
grep -aq "^QUESTIONS= *$n.$" "$WORK/conf.ini" || fail "conf.ini does not count $n questions"
grep -aq "^NOG= *1.$" "$WORK/conf.ini" || fail "conf.ini does not count one grading"
press Escape
a11y gone 声調を解答 || fail "Esc did not close the tone quiz"
click 漢字データ 17/582位 # the card is where it was
press Escape
a11y gone 漢字データ || fail "Esc did not close the card"
click 総合出る順 第11位. # the list is still on page 2
press Escape
a11y gone 総合出る順 || fail "Esc did not close the list"
sum=$(md5sum <"$WORK/conf.ini")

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
click 筆記TOP10 筆記TOP10
press Escape
a11y gone 筆記TOP10 || fail "Esc did not close the TOP10 list"
click 第51回試験必勝分析 第51回試験必勝分析
press Escape
a11y gone 第51回試験必勝分析 || fail "Esc did not close the exam menu"
a11y window メインメニュー
[ "$(md5sum <"$WORK/conf.ini")" = "$sum" ] || fail "the exam analysis changed conf.ini"
echo "1 passed, 0 failed"
