#!/bin/bash
# A sound server that accepts and never answers, and a real one stopped
# (SIGSTOP) and resumed: speak() never waits for either, a term the server
# does not take within about a second is reported lost, and the voice is back
# with the first term after the server answers again.
#   hung_server.sh SPEECH_PLAY SOUND_SH
set -euo pipefail
PLAY=$1
. "$2"

sound_test_begin
now() { date +%s%3N; }
# below A B: A < B
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Waiting on the server would hold a call for the client library's 30 s.
CALL_MS=500

start_sound || fail "the sound server did not start"
kill_sound
hang_sound || fail "no hung server"
out=$(timeout 30 "$PLAY" --every 200 4 ma1) || fail "the player did not end: $out"
lost=$(echo "$out" | grep -c ' failed$' || true)
heard=$(echo "$out" | grep -c ' ok$' || true)
first=$(echo "$out" | awk '$2 == "failed" { print $1; exit }')
longest=$(echo "$out" | awk '/^longest call/ { print $3 }')
echo "hung server: $lost tries reported lost (the first at $first ms), $heard played; longest speak() $longest ms"
[ "$heard" = 0 ] || fail "a try was reported played on a server that never answers"
[ "$lost" -ge 1 ] || fail "no try was reported lost: $out"
below "$first" 3000 || fail "the first loss was reported only after $first ms"
below "$longest" "$CALL_MS" || fail "speak() took $longest ms"

# The real server, stopped for 2.5 s in the middle of a run.
revive_sound || fail "the sound server did not come back"
start=$(now)
"$PLAY" --every 250 9 ma1 >"$SCRATCH/tries" 2>"$SCRATCH/err" &
PLAYER=$!
sleep 2
kill -STOP "$SOUND_PID"
stopped=$(( $(now) - start ))
sleep 2.5
kill -CONT "$SOUND_PID"
resumed=$(( $(now) - start ))
wait "$PLAYER" || fail "the player failed: $(cat "$SCRATCH/err")"
PLAYER=
before=$(awk -v s="$stopped" '$2 == "ok" && $1 < s' "$SCRATCH/tries" | wc -l)
lost=$(awk -v s="$stopped" -v r="$resumed" '$2 == "failed" && $1 > s && $1 < r + 1500' "$SCRATCH/tries" | wc -l)
back=$(awk -v r="$resumed" '$2 == "ok" && $1 > r { print $1 - r; exit }' "$SCRATCH/tries")
longest=$(awk '/^longest call/ { print $3 }' "$SCRATCH/tries")
echo "stopped server: $before played before, $lost lost while stopped, back $back ms after; longest speak() $longest ms"
[ "$before" -ge 1 ] || fail "nothing played before the stop: $(cat "$SCRATCH/tries")"
[ "$lost" -ge 1 ] || fail "no try was reported lost while the server was stopped: $(cat "$SCRATCH/tries")"
[ -n "$back" ] && below "$back" 3000 || fail "the voice did not come back: $(cat "$SCRATCH/tries")"
below "$longest" "$CALL_MS" || fail "speak() took $longest ms"
echo PASS
