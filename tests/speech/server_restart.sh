#!/bin/bash
# The voice comes back by itself after the sound server was killed and started
# again (as a desktop session can do): a player speaking a term every 250 ms
# through the whole outage is heard again within a few seconds of the return.
#   server_restart.sh SPEECH_PLAY SOUND_SH
set -euo pipefail
PLAY=$1
. "$2"

sound_test_begin
now() { date +%s%3N; }

start_sound || fail "the sound server did not start"
start=$(now)
"$PLAY" --every 250 16 ma1 >"$SCRATCH/tries" 2>"$SCRATCH/err" &
PLAYER=$!
sleep 2
grep -q ' ok$' "$SCRATCH/tries" || fail "nothing played before the restart: $(cat "$SCRATCH/tries" "$SCRATCH/err")"

kill_sound
down=$(now)
sleep 4 # longer than any one retry of the sound library
revive_sound || fail "the sound server did not come back"
back=$(( $(now) - start ))
start_recording "$SCRATCH/after.wav" || fail "recorder"
sleep 5
stop_recording
secs=$(sound_seconds "$SCRATCH/after.wav")
[ -n "$secs" ] || fail "nothing reached the server in the 5 s after it came back: $(tail -n 25 "$SCRATCH/tries")"

wait "$PLAYER" || true
PLAYER=
# The first try that played after the server's return.
first=$(awk -v b="$back" '$1 >= b && $2 == "ok" { print $1; exit }' "$SCRATCH/tries")
[ -n "$first" ] || fail "no try succeeded after the return: $(tail -n 25 "$SCRATCH/tries")"
silent=$(awk -v b="$back" -v s="$((down - start))" '$1 > s && $1 < b && $2 == "ok"' "$SCRATCH/tries" | wc -l)
echo "server down $(( back - (down - start) )) ms; voice back $(( first - back )) ms after the server; $secs s heard in the 5 s after"
awk -v f="$first" -v b="$back" 'BEGIN { exit !(f - b <= 3000) }' || fail "the voice took $(( first - back )) ms to come back"
echo "tries reported ok while the server was down: $silent"
echo PASS
