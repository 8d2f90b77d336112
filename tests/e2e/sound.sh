# A private sound server for the end-to-end tests: PulseAudio with a null sink as
# the default output, its own runtime and home folders, recorded through the
# sink's monitor. Source this file, then:
#   start_sound            PULSE_SERVER etc. exported for the program under test
#   start_recording FILE   records what reaches the sink to FILE (WAV)
#   stop_recording         ends the recording (the file is complete afterwards)
#   sound_seconds FILE     seconds of non-silent audio in FILE
#   stop_sound             stops the server and removes its folders
# Works as root (a system-wide daemon is not used: the server is the caller's own).

start_sound() {
    SOUND_DIR=$(mktemp -d)
    mkdir -p "$SOUND_DIR/runtime" "$SOUND_DIR/home" "$SOUND_DIR/config"
    chmod 700 "$SOUND_DIR/runtime"
    export XDG_RUNTIME_DIR="$SOUND_DIR/runtime"
    export HOME_BEFORE_SOUND="$HOME"
    export PULSE_RUNTIME_PATH="$SOUND_DIR/runtime/pulse"
    export PULSE_STATE_PATH="$SOUND_DIR/home/state"
    export PULSE_CONFIG_PATH="$SOUND_DIR/config"
    export PULSE_COOKIE="$SOUND_DIR/home/cookie"
    export PULSE_SERVER="unix:$SOUND_DIR/runtime/pulse/native"
    # No hardware, no session modules: a null sink and the native socket only.
    cat >"$SOUND_DIR/config/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$SOUND_DIR/runtime/pulse/native
load-module module-null-sink sink_name=kivora_null rate=44100 channels=2
set-default-sink kivora_null
PA
    HOME="$SOUND_DIR/home" pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --disable-shm=yes -n -F "$SOUND_DIR/config/default.pa" \
        --log-target=file:"$SOUND_DIR/pulse.log" >/dev/null 2>&1 &
    SOUND_PID=$!
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: no sound server (see $SOUND_DIR/pulse.log)" >&2
    return 1
}

# Raw samples go straight to disk (parecord's WAV loses its tail when stopped);
# stop_recording wraps them in a WAV header. The null sink renders ahead in long
# blocks until someone asks for less: the recorder asks for 20 ms, and a suspend
# and resume makes the sink start over at that pace instead of finishing its
# current block (up to 2 s of nothing). Returns once samples reach the file.
start_recording() {
    RECORD_FILE=$1
    : >"$1.raw"
    parec --device=kivora_null.monitor --latency-msec=20 --format=s16le --rate=22050 --channels=1 \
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
    sox -t raw -e signed -b 16 -r 22050 -c 1 "$RECORD_FILE.raw" "$RECORD_FILE" && rm -f "$RECORD_FILE.raw"
}

# sound_seconds FILE: seconds of audio above -50 dBFS once leading and trailing
# silence are cut (sox's silence effect, 10 ms windows).
sound_seconds() {
    sox "$1" -n silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse stat 2>&1 |
        awk '/^Length \(seconds\)/ { print $3 }'
}

stop_sound() {
    stop_recording
    if [ -n "${SOUND_PID:-}" ]; then
        kill "$SOUND_PID" 2>/dev/null || true
        wait "$SOUND_PID" 2>/dev/null || true
        SOUND_PID=
    fi
    [ -n "${SOUND_DIR:-}" ] && rm -rf "$SOUND_DIR"
    SOUND_DIR=
    unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_CONFIG_PATH PULSE_COOKIE
}
