#!/usr/bin/env bash
# The Debian package of this build, as a learner gets it: packed by cpack,
# installed with apt-get, started from its desktop entry under Xvfb, one tone
# quiz graded, the program left by its close mark, then removed with apt-get.
# The record must be in the user's folder, never under /usr, and outlive the
# package; the package must hold nothing outside /usr; the start must be quiet.
# Usage: package_road.sh BUILD_DIR OUT_DIR (as root; exits 77 to be skipped)
. "$(dirname "$0")/../e2e/lib.sh"
BUILD=$1
OUT=$2
PY=/usr/bin/python3
APT="apt-get -y -q -o DPkg::Lock::Timeout=120"

[ "$(id -u)" = 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' kivora 2>/dev/null | grep -q ' installed$'; then
    echo "SKIP: a kivora package is installed on this machine; it is left alone"
    exit 77
fi

[ ! -e /usr/bin/conf.ini ] || fail "/usr/bin/conf.ini is there before the test"
INSTALLED=
remove_package() {
    if [ -n "$INSTALLED" ]; then
        $APT remove kivora >/dev/null 2>&1 || dpkg -r kivora >/dev/null 2>&1 || true
    fi
    # A record the program wrongly left beside itself goes with the test.
    rm -f /usr/bin/conf.ini
    cleanup
}
trap remove_package EXIT
WORK=$(mktemp -d)
# Whatever the program said goes with a failure.
fail() {
    [ ! -s "$WORK/stderr" ] || cat "$WORK/stderr" >&2
    echo "FAIL: $*" >&2
    exit 1
}

# Packed by the build tree's own CPack configuration, as a learner packs it.
[ -x "$BUILD/kivora" ] || fail "no kivora in $BUILD"
cpack -G DEB -B "$WORK/pkg" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 \
    || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$WORK"/pkg/kivora_*.deb)

# Nothing outside /usr; the program, its desktop entry, metainfo and icons in it.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<< "$contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in bin/kivora share/applications/io.github.kivora.Kivora.desktop \
         share/metainfo/io.github.kivora.Kivora.metainfo.xml \
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/kivora.png share/doc/kivora/copyright; do
    grep -qx "\./usr/$f" <<< "$contents" || fail "the package has no /usr/$f"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/kivora/copyright | grep -q '^License: GPL-3+$' \
    || fail "the package's copyright file does not give GPL-3+"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 fonts-ipafont-gothic fonts-noto-cjk qt6-translations-l10n; do
    grep -qE "(^|, )$p( |,|$)" <<< "$depends" || fail "Depends lacks $p: $depends"
done
echo "package: $(basename "$deb"), $(wc -l <<< "$contents") entries, Depends: $depends"

INSTALLED=1
$APT install "$deb" >"$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log" >&2; fail "apt-get install failed"; }
[ "$(command -v kivora)" = /usr/bin/kivora ] || fail "kivora is not the installed /usr/bin/kivora"
desktop=/usr/share/applications/io.github.kivora.Kivora.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = kivora ] || fail "the desktop entry starts '$exec_line'"

# A learner's session without one: HOME of the test's own, no XDG_* folders set.
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR"
record="$HOME_DIR/.config/kivora/conf.ini"
start_x
start_a11y_bus
( cd "$HOME_DIR" && exec env -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR -u XDG_DATA_HOME HOME="$HOME_DIR" \
      QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 $exec_line 2>"$WORK/stderr" ) &
APP_PID=$!

menu=$(wait_window "Kivora　～三級～") || fail "the main menu did not appear"
gone "Kivora ～三級～" || fail "the splash screen is still up"
sleep 1
[ ! -s "$WORK/stderr" ] || { cat "$WORK/stderr" >&2; fail "the start printed the above"; }
import -window "$menu" "$OUT/installed_main_menu.png"

# 単語総合検索 → random 10問 → 検索 → 声調を解答 → all ten answered right → F5.
# (Some terms have no tone digit at all, so an empty box is not always wrong.)
xdotool mousemove --window "$menu" 170 474 click 1
$PY "$E2E_DIR/a11y.py" window 単語総合検索 || fail "単語総合検索 did not open"
search=$(xdotool search --onlyvisible --name "^Kivora ～三級～\$" | head -n1)
random_ten "$search"
xdotool mousemove --window "$search" 190 484 click 1
$PY "$E2E_DIR/a11y.py" window 声調を解答 || fail "the tone quiz did not open"
answers=$($PY "$E2E_DIR/search_road.py" answers 10 0) || fail "cannot read the tone quiz"
type_answers <<< "$answers"
xdotool key F5
for _ in $(seq 50); do [ -s "$record" ] && break; sleep 0.1; done
[ -s "$record" ] || fail "no conf.ini in the user's folder after grading"
grep -q $'^SCORE= 10\r$' "$record" || fail "conf.ini does not hold the grading: $(grep -a SCORE "$record")"
[ ! -e /usr/bin/conf.ini ] || fail "the record went to /usr/bin"
import -window root "$OUT/installed_graded.png"

# Out through the quiz's 戻る, the search's 戻る and the close mark.
xy=$($PY "$E2E_DIR/search_road.py" button 声調を解答 戻る) || fail "no 戻る on the quiz"
xdotool mousemove $xy click 1
$PY "$E2E_DIR/a11y.py" gone 声調を解答 || fail "戻る did not close the quiz"
xdotool mousemove --window "$search" 641 68 click 1
$PY "$E2E_DIR/a11y.py" gone 単語総合検索 || fail "戻る did not close the search"
xdotool mousemove --window "$menu" 753 24 click 1
ask=$(wait_window "終了確認") || fail "the close mark did not ask"
answer "$ask" Return
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
rc=0; wait "$APP_PID" || rc=$?
APP_PID=
[ "$rc" = 0 ] || fail "exit status $rc"
[ ! -s "$WORK/stderr" ] || { cat "$WORK/stderr" >&2; fail "the program printed the above"; }

# Removing the package leaves the learner's record as it was.
sum=$(sha256sum < "$record")
$APT remove kivora >"$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log" >&2; fail "apt-get remove failed"; }
INSTALLED=
[ ! -e /usr/bin/kivora ] || fail "/usr/bin/kivora is still there after the removal"
[ "$(sha256sum < "$record")" = "$sum" ] || fail "the removal changed the record"
echo "1 passed, 0 failed"
