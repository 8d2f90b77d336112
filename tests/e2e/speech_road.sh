#!/usr/bin/env bash
# Hearing a term: a kanji's related terms in the answer list, one term by a
# click on its picture and one by F2 on the focused row, recorded from a real
# sound server's null sink. Then the program again with no sound server at
# all: a quiet note on the screen, and the program goes on. Then a server
# stopped in the middle of a run, and one that accepts and never answers from
# the start: the window answers the next key at once, the term is lost with the
# quiet note, and the voice is back at the first press once a server answers.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sound.sh"
BIN=$1
OUT=$2
HERE=$(dirname "$0")
sound_tools_present || { echo "pulseaudio, pactl, parec or sox is missing"; exit 77; }
trap 'stop_sound; cleanup' EXIT

# plausible SECONDS WRITTEN: about as long as the term's syllables take.
plausible() {
    local pinyin n
    pinyin=$(awk -F'\t' -v w="$2" '$2 == w { print $3 }' "$HERE/../../assets/content/terms.tsv")
    n=$(echo "$pinyin" | grep -o '[1-4]' | wc -l)
    [ "$n" -ge 1 ] || n=1
    awk -v s="$1" -v n="$n" 'BEGIN { exit !(s >= 0.15 * n && s <= 0.8 * n + 0.4) }' ||
        fail "$2 ($pinyin) sounded for $1 s"
}

now() { date +%s%3N; }

# answers_after_f2 SCREEN: F2 and at once F1 into SCREEN; help must open
# although the sound server does not answer the F2 (it froze the window for
# the client library's 30 s when the server was waited on).
answers_after_f2() {
    local t0 took screen=$LAST_WINDOW
    keys "$screen"
    t0=$(now)
    xdotool key F2 F1
    a11y window ヘルプ || fail "$1 did not answer F1 after F2"
    took=$(( $(now) - t0 ))
    echo "$1: help opened $took ms after F2 F1 with the server not answering"
    [ "$took" -lt 3000 ] || fail "$1 took $took ms to answer F1 after F2"
    click ヘルプ 閉じる
    a11y gone ヘルプ || fail "閉じる did not close help"
    LAST_WINDOW=$screen
    a11y label "$1" 音声を再生できません || fail "no note on $1 when the server did not answer"
}

# sounds NAME ACTION...: something reaches the sound server while ACTION runs.
sounds() {
    local file="$OUT/speech_$1.wav"
    shift
    start_recording "$file"
    "$@"
    sleep 2
    stop_recording
    [ -n "$(sound_seconds "$file")" ] || fail "nothing reached the sound server ($(basename "$file"))"
}

# hear NAME WRITTEN ACTION...: records the sink while ACTION runs; WRITTEN
# must sound about as long as its syllables take.
hear() {
    local file="$OUT/speech_$1.wav" written=$2 secs
    shift 2
    start_recording "$file"
    "$@"
    sleep 2
    stop_recording
    secs=$(sound_seconds "$file")
    [ -n "$secs" ] || fail "nothing reached the sound server for $written"
    plausible "$secs" "$written"
    echo "$written: $secs s of sound"
}

# to_card: menu -> 総合出る順 -> its first kanji's card.
to_card() {
    wait_window "Kivora　～三級～" >/dev/null || fail "the main menu did not appear"
    click メインメニュー 総合出る順
    a11y window 総合出る順 || fail "the 総合 list did not open"
    click 総合出る順 "第1位 *"
    a11y window 漢字データ || fail "the kanji card did not open"
}

start_x
start_sound
start_app "$BIN"
to_card
click 漢字データ 解答を確認
a11y window 解答を確認 || fail "the answer list did not open"

# A click on the second row's picture.
written=$(a11y row 解答を確認 "2." | cut -d'|' -f2)
[ -n "$written" ] || fail "no term on row 2"
hear click "$written" click 解答を確認 "$written"

# F2 on the row that has the focus: the list opens on its first term.
a11y focused 解答を確認 "$(a11y row 解答を確認 "1." | cut -d'|' -f2)" || fail "the list did not open on its first term"
written=$(a11y row 解答を確認 "1." | cut -d'|' -f2)
hear f2 "$written" press F2

# The server stopped (SIGSTOP) and resumed.
kill -STOP "$SOUND_PID"
answers_after_f2 解答を確認
kill -CONT "$SOUND_PID"
hear resumed "$written" press F2
press Escape
a11y gone 解答を確認 || fail "Esc did not close the answer list"

# No sound server at all: the note, and the program goes on.
kill "$APP_PID" "$BUS_PID" 2>/dev/null || true
wait "$APP_PID" "$BUS_PID" 2>/dev/null || true
rm -rf "$WORK"
stop_sound # its runtime folder held the accessibility bus too
export PULSE_SERVER=unix:/nonexistent/kivora-no-server
start_app "$BIN"
to_card
press F2
a11y label 漢字データ 音声を再生できません || fail "no note without a sound server"
import -window root "$OUT/speech_no_server.png"
click 漢字データ 声調を解答
a11y window 声調を解答 || fail "the card did not go on to the tone quiz"
press Escape
a11y gone 声調を解答 || fail "Esc did not close the tone quiz"
kill -0 "$APP_PID" || fail "the program ended"

# A server that accepts and never answers, from the start of the run.
kill "$APP_PID" "$BUS_PID" 2>/dev/null || true
wait "$APP_PID" "$BUS_PID" 2>/dev/null || true
rm -rf "$WORK"
start_sound
kill_sound
hang_sound
start_app "$BIN"
to_card
answers_after_f2 漢字データ
revive_sound
sounds back press F2
kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
