#!/usr/bin/env bash
# Whole-process start: Tessaro against a minimal Qt Widgets program showing
# one window, both timed the same way under one Xvfb of its own (on a
# display number the X server picks free), from process start until the
# first window is mapped; and the resident memory of each once its window
# has settled (idle, half a second without work; see MapWait.cpp), with its
# peak until then. Medians of RUNS starts each (default 15), the two
# programs alternating.
#   bench/start/run.sh
#   RUNS=21 OWNERS=10000 bench/start/run.sh
#   BEFORE=/path/to/other/build-bench bench/start/run.sh
# BEFORE names the build folder of another tree (an earlier commit, built
# Release the same way): its Tessaro is started in every round too, the
# two taking turns to go first, and reported beside this one.
# Release build; Tessaro runs with a prepared data folder of its own (not
# the first run, no password, no update check), as a user starts it daily.
# OWNERS=n starts it among n full owners (132 files each) instead of one
# small one: bench_record makes that home once and keeps it (see
# bench/record/OwnerSets.h).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-15}
before=${BEFORE:-}
if [ -n "$before" ] && [ ! -x "$before/bin/Tessaro" ]; then
    echo "No Tessaro in $before/bin" >&2
    exit 1
fi

"$root/scripts/deps.sh"
if [ -n "${BUILD_DIR:-}" ]; then
    # An existing build keeps its type and its other options.
    cmake -S "$root" -B "$build" -DTESSARO_BUILD_BENCH=ON >/dev/null
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON \
        -DTESSARO_BUILD_TESTS=OFF >/dev/null
fi
targets=(Tessaro bench_start bench_start_mapwait tessaro_lang)
[ -n "${OWNERS:-}" ] && targets+=(bench_record)
nice cmake --build "$build" -j "${JOBS:-3}" --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    # Waited for: a server still ending would remove the socket of the
    # next run's server on the same display number.
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: the user's folders are never touched.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_DATA_HOME/Tessaro" "$XDG_CONFIG_HOME" "$HOME/Documents/Tessaro" "$HOME/Desktop" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -n "${OWNERS:-}" ]; then
    # The kept home of that many owners, with its own Settings.ini.
    HOME=$("$build/bin/bench_record" --make-owners="$OWNERS")
    export HOME XDG_DATA_HOME=$HOME/.local/share
    echo "Starts among $OWNERS owners in $HOME"
else
    # One owner on record: no first-use messages, and the start keeps the folders.
    printf 'Bench\r\n' >"$HOME/Documents/Tessaro/Bench_Majitel.maj"
    printf '[Czech]\r\nChecked=1\r\n[Dutch]\r\nChecked=0\r\n[English]\r\nChecked=0\r\n[French]\r\nChecked=0\r\n' \
        >"$XDG_DATA_HOME/Tessaro/Settings.ini"
fi
unset LANG LC_ALL LANGUAGE
export QT_QPA_PLATFORM=xcb

# The X server takes a display number no other server uses and tells it
# once it listens.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r number <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number

mapwait=$build/bin/bench_start_mapwait
: >"$work/tessaro" && : >"$work/minimal" && : >"$work/before"
# One start of each first, so all meet warm file caches.
"$mapwait" "$build/bin/Tessaro" >/dev/null
[ -n "$before" ] && "$mapwait" "$before/bin/Tessaro" >/dev/null
"$mapwait" "$build/bin/bench_start" >/dev/null
for round in $(seq "$runs"); do
    if [ -n "$before" ] && [ $((round % 2)) -eq 0 ]; then
        "$mapwait" "$before/bin/Tessaro" >>"$work/before"
        "$mapwait" "$build/bin/Tessaro" >>"$work/tessaro"
    else
        "$mapwait" "$build/bin/Tessaro" >>"$work/tessaro"
        [ -n "$before" ] && "$mapwait" "$before/bin/Tessaro" >>"$work/before"
    fi
    "$mapwait" "$build/bin/bench_start" >>"$work/minimal"
done

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
report() {
    local ms idle peak
    ms=$(cut -d' ' -f1 "$1" | median)
    idle=$(cut -d' ' -f2 "$1" | median)
    peak=$(cut -d' ' -f3 "$1" | median)
    printf '%-28s %8.1f ms %8.1f MiB idle %8.1f MiB peak\n' "$2" "$ms" "$(awk -v k="$idle" 'BEGIN {print k / 1024}')" \
        "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"
    echo "$ms" >"$1.ms"
}
echo "Medians of $runs starts each: first window mapped; resident memory once settled; load $(cut -d' ' -f1-3 /proc/loadavg)"
report "$work/tessaro" "Tessaro"
[ -n "$before" ] && report "$work/before" "Tessaro of BEFORE"
report "$work/minimal" "minimal Qt Widgets window"
awk -v a="$(cat "$work/tessaro.ms")" -v b="$(cat "$work/minimal.ms")" 'BEGIN {printf "Tessaro / minimal: %.2fx\n", a / b}'
if [ -n "$before" ]; then
    awk -v a="$(cat "$work/before.ms")" -v b="$(cat "$work/minimal.ms")" \
        'BEGIN {printf "Tessaro of BEFORE / minimal: %.2fx\n", a / b}'
fi
