#!/usr/bin/env bash
# What a start holds in address space: launches the program and a plain Qt window with
# a menu bar, each on Xvfb with the xcb platform, waits for its window to show and to
# settle, and reads from /proc (as the process's owner or root) what the process then reserves: in all (VmSize), its
# threads, their stacks (the mappings each thread's stack pointer lies in, guard page
# included), the allocator's arenas (glibc's 64 MB heaps of the threads beside the
# main one), and what is left (the libraries, the main heap, pictures and Qt's
# buffers). Figures in MB.
#
# Usage: bench/start_address_space.sh [build dir] [display]   (defaults: build, :19)
set -euo pipefail

build=${1:-build}
display=${2:-:19}
program=$build/tessel
plain=$build/bench/menu_qt_window
for binary in "$program" "$plain"; do
  [[ -x $binary ]] || { echo "missing $binary: build it first" >&2; exit 1; }
done

source "$(dirname "$0")/private_display.sh"

# The figures of process $1, read by a short Python script from /proc.
measure() {
  python3 - "$1" <<'PY'
import os, re, sys
pid = sys.argv[1]
maps = []
for line in open(f"/proc/{pid}/maps"):
    f = line.split()
    lo, hi = (int(x, 16) for x in f[0].split("-"))
    maps.append((lo, hi, f[1], f[5] if len(f) > 5 else ""))
def mapping(address):
    for m in maps:
        if m[0] <= address < m[1]:
            return m
tasks = os.listdir(f"/proc/{pid}/task")
stacks = set()
for t in tasks:
    if t == pid:
        continue
    try:
        # The stack pointer, as the thread waits in a system call.
        sp = int(open(f"/proc/{pid}/task/{t}/syscall").read().split()[-2], 16)
    except (OSError, IndexError, ValueError):
        continue
    m = mapping(sp)
    if m:
        stacks.add(m)
stack_bytes = sum(m[1] - m[0] for m in stacks)
# glibc's thread stacks sit above a guard page of their own mapping.
stack_bytes += sum(m[1] - m[0] for m in maps if m[2] == "---p" and any(s[0] == m[1] for s in stacks))
# An arena's heap is 64 MB aligned: its used part and its reserved (---p) rest.
arena_bytes = 0
for lo, hi, perms, name in maps:
    if name == "" and lo % (64 << 20) == 0 and perms == "rw-p":
        end = hi
        for m in maps:
            if m[0] == end and m[2] == "---p" and m[3] == "":
                end = m[1]
        if end - lo <= (64 << 20) and end - lo > (1 << 20):
            arena_bytes += end - lo
total = sum(m[1] - m[0] for m in maps)
mb = lambda b: b / (1 << 20)
print(f"{mb(total):8.1f} {len(tasks):7d} {mb(stack_bytes):8.1f} {mb(arena_bytes):8.1f} {mb(total - stack_bytes - arena_bytes):8.1f}")
PY
}

# One launch: waits for a visible window named $2 of the program $1, lets it settle,
# measures, and ends it.
launch() {
  local binary=$1 title=$2 pid shown=
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$binary" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    if DISPLAY=$display xdotool search --onlyvisible --pid "$pid" --name "$title" >/dev/null 2>&1; then
      shown=1
      break
    fi
    sleep 0.1
  done
  sleep 2
  [[ -n $shown ]] && measure "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n $shown ]] || { echo "no window from $binary" >&2; exit 1; }
}

echo "                    all threads   stacks   arenas     rest   (MB)"
printf '%-18s' "tessel"
launch "$program" "Tessel"
printf '%-18s' "Qt with menu bar"
launch "$plain" "Menu Qt window"
