#!/usr/bin/env bash
# Kills a conf.ini writer with SIGKILL at random moments and checks after every
# kill that conf.ini is whole (every key, 518 items a list, counters agreeing
# with the day lines and the schedule, foreign lines unchanged) and that the
# progress never went backwards. The record is ten years old (3,650 day lines,
# every term scheduled) and every write moves STATISTICS, REVIEW and DAYS. Also
# counts .conf.ini.kivora-XXXXXX leftovers of interrupted writes: one may be present
# right after a kill, the next good write removes it.
#
# Usage: bench/kill9.sh BUILD_DIR [KILLS] [FOLDER]
#   BUILD_DIR  a build with the kill9_writer target (a Release build is faster)
#   KILLS      how many kills, default 1000
#   FOLDER     where conf.ini is written, default a new folder under $TMPDIR;
#              give a tmpfs or another filesystem to test that one
# Exit status 0 when no file was damaged. Not run by CTest: 1,000 kills take a
# few minutes.
set -euo pipefail
build=${1:?usage: kill9.sh BUILD_DIR [KILLS] [FOLDER]}
kills=${2:-1000}
dir=${3:-$(mktemp -d)}
writer=$build/bench/kill9_writer
[ -x "$writer" ] || { echo "build the kill9_writer target first: $writer" >&2; exit 2; }

rm -f "$dir"/conf.ini "$dir"/.conf.ini.kivora-??????
"$writer" init "$dir"
damaged=0 backwards=0 withLeftover=0 maxLeftovers=0 prev=0 start=$SECONDS
for ((i = 1; i <= kills; i++)); do
  "$writer" loop "$dir" &
  pid=$!
  # 5..124 ms: past the writer's start-up, at any point of a write.
  sleep "0.$(printf '%03d' $((5 + RANDOM % 120)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  if ! out=$("$writer" check "$dir"); then
    damaged=$((damaged + 1))
    cp "$dir/conf.ini" "$dir/damaged-$i.ini" 2>/dev/null || true
    echo "kill $i: $out" >&2
  fi
  q=${out#questions=}; q=${q%% *}
  left=${out#*leftovers=}; left=${left%% *}
  if [ "$q" -lt "$prev" ]; then
    backwards=$((backwards + 1))
    echo "kill $i: questions went back from $prev to $q" >&2
  fi
  prev=$q
  [ "$left" -gt 0 ] && withLeftover=$((withLeftover + 1))
  [ "$left" -gt "$maxLeftovers" ] && maxLeftovers=$left
done
# The leftovers are hidden files: a plain ls would never list them.
final=$(find "$dir" -maxdepth 1 -name '.conf.ini.kivora-??????' | wc -l)
echo "kills=$kills damaged=$damaged backwards=$backwards writes=$prev" \
     "kills_leaving_a_leftover=$withLeftover max_leftovers=$maxLeftovers leftovers_at_end=$final" \
     "folder=$dir fs=$(stat -f -c %T "$dir") seconds=$((SECONDS - start))"
[ "$damaged" -eq 0 ] && [ "$backwards" -eq 0 ]
