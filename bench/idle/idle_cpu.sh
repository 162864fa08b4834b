#!/usr/bin/env bash
# Prints the CPU a still screen costs in a real window under Xvfb: the share
# of one core (utime + stime from /proc/PID/stat) over a measured stretch,
# for the title, the lobby, the pause box of a run, a run itself, and the
# title while its window is unfocused. Figures only; never fails on time.
# A screen whose only motion is an endless loop rests after
# Engine::RestAfterSeconds, so the stretch starts after that.
#   bench/idle/idle_cpu.sh [seconds measured, default 30] [screens, default all]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${GAME_BUILD_DIR:-$root/build}/package/game
seconds=${1:-30}
only=${2:-}
settle=${IDLE_SETTLE_SECONDS:-12}
[ -x "$game" ] || { echo "no game at $game (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME [game flags...]: starts the game, lets the screen settle,
# then prints the share of one core it used over the measured stretch.
measure() {
  local name=$1; shift
  if [ -n "$only" ] && [[ " $only " != *" $name "* ]]; then return; fi
  local data
  data=$(mktemp -d "$work/data.XXXX")
  DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" --data-dir "$data" "$@" \
    >"$work/$name.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$name: the game ended early (see below)"; tail -5 "$work/$name.log"; return
  fi
  if [ "$name" = unfocused ]; then
    # Xvfb has no window manager: focus goes to another window by hand.
    if ! command -v xdotool >/dev/null || ! command -v xmessage >/dev/null; then
      echo "unfocused: needs xdotool and xmessage"; kill "$pid"; wait "$pid" 2>/dev/null || true; return
    fi
    local own
    own=$(DISPLAY=$display xdotool search --sync --pid "$pid" --name . | head -1)
    DISPLAY=$display xdotool windowfocus --sync "$own" >/dev/null 2>&1 || true
    sleep 0.5
    DISPLAY=$display xmessage -geometry +0+0 other >/dev/null 2>&1 &
    other=$!
    local win
    win=$(DISPLAY=$display xdotool search --sync --classname xmessage | head -1)
    DISPLAY=$display xdotool windowfocus --sync "$win" >/dev/null 2>&1 || true
    sleep 1
  fi
  local t0 c0 t1 c1
  t0=$(date +%s.%N); c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(date +%s.%N); c1=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "${other:-}" ] && { kill "$other" 2>/dev/null || true; other=; }
  awk -v n="$name" -v c="$((c1 - c0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%-10s %6.2f %% of one core over %.1f s\n", n, 100 * c / hz / (t1 - t0), t1 - t0 }'
}

pause_script="$work/pause.txt"
printf '4s key escape\n' >"$pause_script"

echo "idle CPU, window under Xvfb ($display), $seconds s each after $settle s to settle"
measure title --show-screen Title
measure lobby --show-screen Lobby
# A frame limit far off: a scripted run held by a box would otherwise end.
measure pause --stage 10101 --script "$pause_script" --frames 1000000
measure run --stage 10101 --autoplay
measure unfocused --show-screen Title
