# A private sound server for the end-to-end tests: PulseAudio with a null sink as
# the default output, its own runtime and home folders, recorded through the
# sink's monitor. Source this file (works with set -euo pipefail), then:
#   sound_tools_present    true if pulseaudio, pactl, parec and sox are installed
#   start_sound            starts the server; PULSE_SERVER etc. are exported for
#                          the program under test
#   start_recording FILE   records what reaches the sink to FILE (WAV); returns
#                          once samples arrive
#   stop_recording         ends the recording (the file is complete afterwards)
#   sound_seconds FILE     seconds from the first to the last non-silent sample
#   kill_sound             kills the server (as a crash would); its folders stay
#   revive_sound           starts it again on the same socket (after kill_sound)
#   hang_sound             in place of the server (after kill_sound), a socket that
#                          accepts every connection and never answers, as a hung
#                          server does; revive_sound replaces it by the real one
#   stop_sound             stops recorder and server, removes their folders and
#                          restores the environment (safe to call twice, or in a trap)
#   sound_test_begin       for a test script: defines fail, skips (exit 77) without
#                          the tools, makes $SCRATCH and cleans up at exit (kills
#                          $PLAYER if set, stops the server, removes $SCRATCH)
# Works as root: the server is the caller's own, not the system-wide daemon.

SOUND_RATE=22050

sound_tools_present() {
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null &&
        command -v parec >/dev/null && command -v sox >/dev/null
}

start_sound() {
    SOUND_DIR=$(mktemp -d)
    mkdir -p "$SOUND_DIR/runtime/pulse" "$SOUND_DIR/home" "$SOUND_DIR/config"
    chmod 700 "$SOUND_DIR/runtime" "$SOUND_DIR/runtime/pulse"
    SOUND_SAVED_XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR-}
    export XDG_RUNTIME_DIR="$SOUND_DIR/runtime"
    export PULSE_RUNTIME_PATH="$SOUND_DIR/runtime/pulse"
    export PULSE_STATE_PATH="$SOUND_DIR/home/state"
    export PULSE_CONFIG_PATH="$SOUND_DIR/config"
    export PULSE_COOKIE="$SOUND_DIR/home/cookie"
    export PULSE_SERVER="unix:$SOUND_DIR/runtime/pulse/native"
    # Clients never start a server of their own, whatever ~/.config says.
    printf 'autospawn = no\n' >"$SOUND_DIR/config/client.conf"
    export PULSE_CLIENTCONFIG="$SOUND_DIR/config/client.conf"
    # No hardware, no session modules: a null sink and the native socket only.
    cat >"$SOUND_DIR/config/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$SOUND_DIR/runtime/pulse/native
load-module module-null-sink sink_name=kivora_null rate=44100 channels=2
set-default-sink kivora_null
PA
    launch_sound
}

launch_sound() {
    HOME="$SOUND_DIR/home" pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --disable-shm=yes -n -F "$SOUND_DIR/config/default.pa" \
        --log-target=file:"$SOUND_DIR/pulse.log" >/dev/null 2>&1 &
    SOUND_PID=$!
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$SOUND_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: no sound server:" >&2
    cat "$SOUND_DIR/pulse.log" >&2 2>/dev/null || true
    return 1
}

# Raw samples go straight to disk (parecord's WAV loses its tail when stopped);
# stop_recording wraps them in a WAV header. The null sink renders ahead in long
# blocks until someone asks for less: the recorder asks for 20 ms, and a suspend
# and resume makes the sink start over at that pace instead of finishing its
# current block (up to 2 s in which nothing played is taken).
start_recording() {
    RECORD_FILE=$1
    : >"$1.raw"
    parec --device=kivora_null.monitor --latency-msec=20 --format=s16le --rate=$SOUND_RATE --channels=1 \
        >"$1.raw" &
    RECORD_PID=$!
    for _ in $(seq 100); do
        pactl list short source-outputs 2>/dev/null | grep -q . && break
        sleep 0.02
    done
    pactl suspend-sink kivora_null 1 && pactl suspend-sink kivora_null 0
    for _ in $(seq 150); do
        [ "$(stat -c %s "$1.raw" 2>/dev/null || echo 0)" -gt 0 ] && return 0
        kill -0 "$RECORD_PID" 2>/dev/null || break
        sleep 0.02
    done
    echo "FAIL: the recorder did not start" >&2
    return 1
}

stop_recording() {
    [ -n "${RECORD_PID:-}" ] || return 0
    sleep 0.3 # the last samples reach the file
    kill -INT "$RECORD_PID" 2>/dev/null || true
    wait "$RECORD_PID" 2>/dev/null || true
    RECORD_PID=
    sox -t raw -e signed -b 16 -r $SOUND_RATE -c 1 "$RECORD_FILE.raw" "$RECORD_FILE" && rm -f "$RECORD_FILE.raw"
}

# sound_seconds FILE: seconds from the first to the last stretch above -50 dBFS
# (sox's silence effect, 10 ms windows; pauses inside count).
sound_seconds() {
    sox "$1" -n silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse stat 2>&1 |
        awk '/^Length \(seconds\)/ { print $3 }'
}

kill_sound() {
    kill -9 "$SOUND_PID" 2>/dev/null || true
    wait "$SOUND_PID" 2>/dev/null || true
    SOUND_PID=
}

revive_sound() {
    unhang_sound
    rm -f "$SOUND_DIR/runtime/pulse/native" "$SOUND_DIR/runtime/pulse/pid"
    launch_sound
}

hang_sound() {
    local socket="$SOUND_DIR/runtime/pulse/native"
    rm -f "$socket"
    python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(64)
held = []
while True:
    held.append(s.accept()[0])
' "$socket" &
    HUNG_PID=$!
    for _ in $(seq 100); do
        [ -S "$socket" ] && return 0
        sleep 0.02
    done
    echo "FAIL: the hung server's socket did not appear" >&2
    return 1
}

unhang_sound() {
    [ -n "${HUNG_PID:-}" ] || return 0
    kill "$HUNG_PID" 2>/dev/null || true
    wait "$HUNG_PID" 2>/dev/null || true
    HUNG_PID=
}

stop_sound() {
    stop_recording || true
    unhang_sound
    if [ -n "${SOUND_PID:-}" ]; then
        kill "$SOUND_PID" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$SOUND_PID" 2>/dev/null || break
            sleep 0.05
        done
        kill -9 "$SOUND_PID" 2>/dev/null || true
        wait "$SOUND_PID" 2>/dev/null || true
        SOUND_PID=
    fi
    if [ -n "${SOUND_DIR:-}" ]; then
        rm -rf "$SOUND_DIR"
        SOUND_DIR=
        if [ -n "${SOUND_SAVED_XDG_RUNTIME_DIR:-}" ]; then
            export XDG_RUNTIME_DIR="$SOUND_SAVED_XDG_RUNTIME_DIR"
        else
            unset XDG_RUNTIME_DIR
        fi
    fi
    unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_CONFIG_PATH PULSE_COOKIE PULSE_CLIENTCONFIG
}

fail() { echo "FAIL: $*" >&2; exit 1; }

sound_test_begin() {
    if ! sound_tools_present; then
        echo "SKIP: pulseaudio, pactl, parec or sox is not installed"
        exit 77
    fi
    SCRATCH=$(mktemp -d)
    trap '[ -n "${PLAYER:-}" ] && kill "$PLAYER" 2>/dev/null; stop_sound; rm -rf "$SCRATCH"' EXIT
}
