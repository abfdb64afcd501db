#!/usr/bin/env bash
# Start-up time: launches the program and a minimal Qt program showing one window,
# five times each, under Xvfb with the xcb platform, and measures from the launch to
# the moment the window is mapped (found visible by xdotool, polled every 2 ms):
# the wall-clock time, and the processor time the program had used by then (from
# /proc, which a busy shared machine disturbs less than the clock).
# Prints every launch, both medians of each and their ratios.
#
# Usage: bench/startup_time.sh [build dir] [display]   (defaults: build, :18)
# A display that has no X server gets a fresh Xvfb for the run.
set -euo pipefail

build=${1:-build}
display=${2:-:18}
launches=${LAUNCHES:-5}
program=$build/tessel
minimal=$build/bench/minimal_qt_window
for binary in "$program" "$minimal"; do
  [[ -x $binary ]] || { echo "missing $binary: build it first" >&2; exit 1; }
done

source "$(dirname "$0")/private_display.sh"

now_ms() { date +%s.%N | awk '{ printf "%.1f", $1 * 1000 }'; }

# The processor time, in ms, that process $1 has used so far, its ended threads
# included (in clock ticks, so to 10 ms at worst).
cpu_ms() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f", ($12 + $13) * 1000 / tick }' /proc/"$1"/stat
}

# One launch: "wall cpu", the milliseconds until a visible window named $2 belongs
# to the program, which is then ended.
launch() {
  local binary=$1 title=$2 started pid shown cpu
  started=$(now_ms)
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$binary" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 5000); do
    if DISPLAY=$display xdotool search --onlyvisible --pid "$pid" --name "$title" >/dev/null 2>&1; then
      cpu=$(cpu_ms "$pid")
      shown=$(now_ms)
      break
    fi
    sleep 0.002
  done
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n ${shown:-} ]] || { echo "no window from $binary" >&2; exit 1; }
  awk -v a="$started" -v b="$shown" -v c="$cpu" 'BEGIN { printf "%.1f %s\n", b - a, c }'
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v t="$1" -v m="$2" 'BEGIN { printf "%.2f", t / m }'; }

# Alternated, so both feel the same load on a shared machine.
tessel_wall=() tessel_cpu=() minimal_wall=() minimal_cpu=()
for i in $(seq "$launches"); do
  read -r wall cpu < <(launch "$minimal" "Minimal Qt window")
  minimal_wall+=("$wall") minimal_cpu+=("$cpu")
  read -r wall cpu < <(launch "$program" "Tessel 6")
  tessel_wall+=("$wall") tessel_cpu+=("$cpu")
  echo "launch $i: tessel ${tessel_wall[-1]} ms (cpu ${tessel_cpu[-1]} ms)," \
       "minimal Qt window ${minimal_wall[-1]} ms (cpu ${minimal_cpu[-1]} ms)"
done
tw=$(median "${tessel_wall[@]}") mw=$(median "${minimal_wall[@]}")
tc=$(median "${tessel_cpu[@]}") mc=$(median "${minimal_cpu[@]}")
echo "median wall: tessel $tw ms, minimal Qt window $mw ms, ratio $(ratio "$tw" "$mw")"
echo "median cpu:  tessel $tc ms, minimal Qt window $mc ms, ratio $(ratio "$tc" "$mc")"
