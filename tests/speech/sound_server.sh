#!/bin/bash
# Terms played through a real sound server arrive whole at its output, a second
# term cuts off the first, and without a server speak() gives up at once.
#   sound_server.sh SPEECH_PLAY SOUND_SH
set -euo pipefail
PLAY=$1
. "$2"

sound_test_begin

# within A B TOL: |A - B| <= TOL
within() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(d <= t && -d <= t) }'; }

# No server at all: a socket that does not exist, nothing to start one.
echo 'autospawn = no' >"$SCRATCH/client.conf"
out=$(PULSE_SERVER="unix:$SCRATCH/none" PULSE_CLIENTCONFIG="$SCRATCH/client.conf" \
    timeout 20 "$PLAY" na4r 2>"$SCRATCH/noserver.err") && rc=0 || rc=$?
[ "$rc" -eq 1 ] || fail "without a server speech_play gave $rc: $out $(cat "$SCRATCH/noserver.err")"
echo "$out" | grep -q '^failed after' || fail "without a server speak() did not fail at once: $out"
echo "no server: $out"

start_sound || fail "the sound server did not start"

# Each term alone: what arrives spans what was synthesized (the voice's own
# 20 ms of near-silence at each end may fall under the threshold).
for term in na4r ma1 hao3jiu3bu2jian4 yi4dian3r; do
    start_recording "$SCRATCH/$term.wav" || fail "recorder"
    line=$(timeout 20 "$PLAY" "$term") || fail "$term did not play: $line"
    stop_recording
    synth=$(echo "$line" | awk '{ print $2 }')
    heard=$(sound_seconds "$SCRATCH/$term.wav")
    echo "$term: synthesized $synth s, recorded $heard s"
    within "$heard" "$synth" 0.08 || fail "$term: recorded $heard s of $synth s synthesized"
done

# The second term 400 ms after the first: the first is cut off there, the
# second plays whole right after it.
start_recording "$SCRATCH/cut.wav" || fail "recorder"
lines=$(timeout 20 "$PLAY" --after 400 hao3jiu3bu2jian4 na4r) || fail "the two terms did not play: $lines"
stop_recording
second=$(echo "$lines" | awk 'NR == 2 { print $2 }')
expected=$(awk -v s="$second" 'BEGIN { print 0.4 + s }')
heard=$(sound_seconds "$SCRATCH/cut.wav")
echo "cut off after 0.4 s, then $second s: recorded $heard s"
within "$heard" "$expected" 0.1 || fail "cut-off pair: recorded $heard s, expected about $expected s"
echo PASS
