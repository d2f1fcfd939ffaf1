#!/usr/bin/env bash
# The game's performance figures on this machine, as docs/performance.md lists them: each a median
# over repeated runs, the compared quantities measured side by side in the same run. Builds the
# release preset first; everything that runs on an X server runs on a private Xvfb, which ends
# with the script, as do the games it started.
#   bench/measure_game.sh [--runs N] [--play-seconds S] [--no-build] [SECTION...]
# Sections: frame present startup click move cpu memory music (all by default), and wine: the
# Windows game folder (scripts/windows.sh) under wine beside the Linux game, in the same run.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build
GAME=$BUILD/game
BENCH=$BUILD/bench
RUNS=5          # runs of each short measurement
LONG_RUNS=3     # runs of the measurements that play for a while
PLAY_SECONDS=30
BUILD_FIRST=1
SECTIONS=()
CAPTION="Cirrolux (Vardek's Game Engine 2.0), a sky shooting gallery by the Cirrolux team"
SPLASH_MS=2000

while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=$2; LONG_RUNS=$2; shift 2 ;;
    --play-seconds) PLAY_SECONDS=$2; shift 2 ;;
    --no-build) BUILD_FIRST=0; shift ;;
    frame|present|startup|click|move|cpu|memory|music|wine) SECTIONS+=("$1"); shift ;;
    *) echo "usage: $0 [--runs N] [--play-seconds S] [--no-build] [SECTION...]" >&2; exit 2 ;;
  esac
done
[ ${#SECTIONS[@]} -gt 0 ] || SECTIONS=(frame present startup click move cpu memory music)

if [ "$BUILD_FIRST" = 1 ]; then
  (cd "$ROOT" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
fi
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x "$BENCH/x_probe" ] || { echo "build/bench/x_probe was not built (it needs libx11-dev)" >&2; exit 1; }

WORK=$(mktemp -d)
PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# The sum of the numbers on standard input, one a line.
total() { awk '{s += $1} END {print s}'; }
# Arithmetic and comparisons on decimals.
calc() { awk "BEGIN {printf \"%.4f\\n\", $*}"; }
in_periods() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
holds() { awk "BEGIN {exit !($*)}"; }

# Starts Xvfb (with openbox when asked) and sets DISPLAY; remembers what it started.
start_x() {
  local size=$1 wm=${2:-}
  local number=$WORK/display.$RANDOM
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number" 2>/dev/null &
  PIDS+=($!)
  X_PID=$!
  for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$number")
  WM_PID=
  if [ -n "$wm" ]; then
    HOME=$WORK openbox --sm-disable >/dev/null 2>&1 &
    PIDS+=($!)
    WM_PID=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi
}
stop_x() {
  [ -n "$WM_PID" ] && { kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; }
  kill "$X_PID" 2>/dev/null || true
  wait "$X_PID" 2>/dev/null || true
}

# A copy of the game folder with a settings file: game time in seconds, windowed, music on.
game_folder() {
  local folder=$WORK/game.$RANDOM
  mkdir "$folder"
  cp "$GAME"/{cirrolux,libcirrolux-music.so,data.dxg,data.dxw,music.xm} "$folder"/
  printf "\\x$(printf %02x "$1")\\x00\\x01\\x28\\x28\\x01\\x44\\xac" >"$folder/config.dat"
  echo "$folder"
}

# Starts the game in a folder (on the dummy sound driver: no sound card is needed, yet the mixer and
# the music run as with one) and waits for its window; sets GAME_PID and WINDOW. After the folder,
# another command that starts it (wine cirrolux.exe); ./cirrolux by default.
start_game() {
  local folder=$1
  shift
  [ $# -gt 0 ] || set -- ./cirrolux
  (cd "$folder" && SDL_AUDIODRIVER=dummy exec "$@") >/dev/null 2>&1 &
  PIDS+=($!)
  GAME_PID=$!
  WINDOW=
  for _ in $(seq 600); do
    # xdotool fails outright when a window goes while it looks (the splash does): look again.
    WINDOW=$(xdotool search --onlyvisible --name "Vardek's Game Engine" 2>/dev/null | head -1) || true
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || { echo "the game's window did not appear" >&2; exit 1; }
  xdotool windowfocus --sync "$WINDOW"
  sleep 0.3
}
end_game() {
  kill "$GAME_PID" 2>/dev/null || true  # SDL makes it a quit: the game closes as with Esc
  wait "$GAME_PID" 2>/dev/null || true
}

# CPU seconds the process has used, all threads.
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) / hz}' "/proc/$1/stat"; }
now_ms() { date +%s%3N; }

# Plays for a number of seconds as a player would: aiming about the view, shooting every quarter of
# a second, reloading with the right button when the magazine is empty, now and then pushing the
# view to an edge.
play() {
  local end shots=0
  end=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    if [ $((shots % 20)) -eq 19 ]; then
      xdotool mousemove --window "$WINDOW" $(((shots / 20) % 2 * 799)) 300 sleep 1
    else
      xdotool mousemove --window "$WINDOW" $((40 + RANDOM % 720)) $((40 + RANDOM % 300)) click 1
    fi
    shots=$((shots + 1))
    [ $((shots % 6)) -eq 0 ] && xdotool click 3
    sleep 0.25
  done
}

# Percent of one core that the process used over a stretch of wall time spent in a command.
cpu_percent_during() {
  local pid=$1 c0 c1 t0 t1
  shift
  c0=$(cpu_seconds "$pid"); t0=$(now_ms)
  "$@"
  c1=$(cpu_seconds "$pid"); t1=$(now_ms)
  calc "($c1 - $c0) * 100000 / ($t1 - $t0)"
}

RESULTS=()
result() { RESULTS+=("$(printf '| %s | %s | %s | %s |' "$1" "$2" "$3" "$4")"); echo "  $1: $2 (goal $3): $4"; }
verdict() { holds "$1" && echo met || echo MISSED; }

measure_frame() {
echo "frame composition ($RUNS runs of bench/frame_bench)"
for _ in $(seq "$RUNS"); do "$BENCH/frame_bench" | tail -2; done >"$WORK/frame"
compose=$(sed -n 's/.*composition median \([0-9.]*\).*/\1/p' "$WORK/frame" | median)
floor=$(sed -n 's/.*floor median \([0-9.]*\).*/\1/p' "$WORK/frame" | median)
ratio=$(sed -n 's/.*ratio \([0-9.]*\) .*/\1/p' "$WORK/frame" | median)
bare=$(sed -n 's/.*memcpy calls: median [0-9.]* ms, \([0-9.]*\) times.*/\1/p' "$WORK/frame" | median)
result "frame composition" "$compose ms against a memcpy floor of $floor ms: ${ratio}x (the same runs as a bare list of memcpy calls: ${bare}x)" "at most 1.5x" "$(verdict "$ratio <= 1.5")"

}

measure_present() {
echo "present and screenshot"
start_x 1024x768
for _ in $(seq "$RUNS"); do "$BENCH/present_bench"; done >"$WORK/present" 2>/dev/null
stop_x
start_x 1920x1080 wm
for _ in $(seq "$RUNS"); do "$BENCH/present_bench" fullscreen; done >"$WORK/present_full" 2>/dev/null
stop_x
present=$(sed -n 's/.*: median \([0-9.]*\) ms.*/\1/p' "$WORK/present" | median)
present_full=$(sed -n 's/.*: median \([0-9.]*\) ms.*/\1/p' "$WORK/present_full" | median)
renderer=$(sed -n 's/^present (\([^)]*\)).*/\1/p' "$WORK/present" | head -1)
result "present, windowed 800 x 600" "$present ms ($renderer)" "under 1 ms" "$(verdict "$present < 1")"
result "present, full screen 1920 x 1080" "$present_full ms" "(no goal)" "-"
for _ in $(seq "$RUNS"); do "$BENCH/screenshot_bench"; done >"$WORK/shot"
shot=$(sed -n 's/.*capture + write median \([0-9.]*\) ms.*/\1/p' "$WORK/shot" | median)
result "screenshot" "$shot ms" "under 1.5 ms" "$(verdict "$shot < 1.5")"

}

measure_startup() {
echo "start-up ($RUNS runs)"
start_x 1024x768
folder=$(game_folder 180)
for _ in $(seq "$RUNS"); do
  SDL_AUDIODRIVER=dummy "$BENCH/x_probe" startup "$folder" "$CAPTION"
done >"$WORK/startup"
stop_x
splash=$(sed -n 's/.*splash picture \([0-9.]*\) ms.*/\1/p' "$WORK/startup" | median)
lists=$(sed -n 's/.*splash picture \([0-9.]*\) ms, splash gone \([0-9.]*\) ms.*/\1 \2/p' "$WORK/startup" | awk -v s=$SPLASH_MS '{print $2 - $1 - s}' | median)
mapped=$(sed -n 's/.*, mapped \([0-9.]*\) ms.*/\1/p' "$WORK/startup" | awk -v s=$SPLASH_MS '{print $1 - s}' | median)
shown=$(sed -n 's/.*first picture \([0-9.]*\) ms.*/\1/p' "$WORK/startup" | awk -v s=$SPLASH_MS '{print $1 - s}' | median)
result "splash" "$splash ms from exec to the splash picture on screen; then $lists ms of loading the lists under it, before its $SPLASH_MS ms" "within 100 ms" "$(verdict "$splash <= 100")"
result "start-up" "$shown ms to the first picture, $mapped ms to the window (each minus the splash's $SPLASH_MS ms)" "under 150 ms" "$(verdict "$shown < 150")"

}

# The median of a figure over the runs of a latency benchmark: the lines that hold `what`, the
# number that follows `label`.
figure() { grep -F "$1" "$3" | sed -n "s/.*$2 \([0-9.]*\).*/\1/p" | median; }

measure_click() {
echo "click to sound ($LONG_RUNS runs of bench/click_latency, then as many on a busy machine)"
start_x 1024x768
: >"$WORK/click"; : >"$WORK/click_busy"
for _ in $(seq "$LONG_RUNS"); do
  "$BENCH/click_latency" --clicks 150 >>"$WORK/click" 2>/dev/null
  "$BENCH/click_latency" --clicks 150 --busy >>"$WORK/click_busy" 2>/dev/null
done
stop_x
frames=$(sed -n 's/.*floor: one buffer of \([0-9]*\) frames.*/\1/p' "$WORK/click" | head -1)
period=$(figure "floor:" "frames at [0-9]* Hz," "$WORK/click")
click=$(figure "click to sound: median" "median" "$WORK/click")
click95=$(figure "click to sound: median" "95th percentile" "$WORK/click")
buffers=$(sed -n 's/.*audio buffers: \([0-9]*\),.*/\1/p' "$WORK/click_busy" | total)
underruns=$(sed -n 's/.*underruns \([0-9]*\) .*/\1/p' "$WORK/click_busy" | total)
late=$(sed -n 's/.*audio buffers:.*(\([0-9.]*\) periods).*/\1/p' "$WORK/click_busy" | sort -g | tail -1)
result "click to sound" "median $click ms, 95th percentile $click95 ms: $(in_periods "$click" "$period") and $(in_periods "$click95" "$period") periods of the $frames-frame buffer ($period ms)" "median at most 1.2, 95th percentile at most 2 periods" "$(verdict "$click <= 1.2 * $period && $click95 <= 2 * $period")"
result "audio underruns, music on, machine busy" "$underruns in $buffers buffers; the latest buffer $late periods late" "none" "$(verdict "$underruns == 0")"

}

measure_move() {
echo "move to crosshair ($LONG_RUNS runs of bench/move_latency)"
start_x 1024x768
for _ in $(seq "$LONG_RUNS"); do "$BENCH/move_latency" --moves 200; done >"$WORK/move" 2>/dev/null
stop_x
# The lines of each screen, one file each.
awk '/^move to crosshair, present at once/ {f = "now"} /^move to crosshair, present waits/ {f = "vsync"} f {print > (dir "/move_" f)}' dir="$WORK" "$WORK/move"
for screen in now vsync; do
  file=$WORK/move_$screen
  period=$(figure "floor:" "one refresh," "$file")
  move=$(figure "move to crosshair: median" "median" "$file")
  move95=$(figure "move to crosshair: median" "95th percentile" "$file")
  missed=$(sed -n 's/.*refreshes without a new frame: \([0-9]*\).*/\1/p' "$file" | total)
  name="move to crosshair, present at once"
  [ "$screen" = vsync ] && name="move to crosshair, present waits for a 60 Hz refresh"
  result "$name" "median $move ms, 95th percentile $move95 ms: $(in_periods "$move" "$period") and $(in_periods "$move95" "$period") periods of the refresh ($period ms); $missed refreshes without a new frame" "95th percentile at most 1.5 periods" "$(verdict "$move95 <= 1.5 * $period")"
done

}

measure_cpu() {
echo "CPU while playing and without focus ($LONG_RUNS runs of $PLAY_SECONDS s each)"
: >"$WORK/cpu_play"; : >"$WORK/cpu_away"; : >"$WORK/x_play"
for _ in $(seq "$LONG_RUNS"); do
  start_x 1024x768
  folder=$(game_folder 255)
  start_game "$folder"
  xdotool key space  # leaves the title
  sleep 0.5
  drawn=$("$BENCH/x_probe" changes "$CAPTION" 500)
  x0=$(cpu_seconds "$X_PID"); t0=$(now_ms)
  cpu_percent_during "$GAME_PID" play "$PLAY_SECONDS" >>"$WORK/cpu_play"
  calc "($(cpu_seconds "$X_PID") - $x0) * 100000 / ($(now_ms) - $t0)" >>"$WORK/x_play"
  "$BENCH/x_probe" focus-away $((PLAY_SECONDS + 5)) >"$WORK/holder" &
  PIDS+=($!)
  holder=$!
  for _ in $(seq 50); do grep -q taken "$WORK/holder" && break; sleep 0.1; done
  sleep 0.5
  still=$("$BENCH/x_probe" changes "$CAPTION" 1000)
  echo "    pixels changing in the window: $drawn in 0.5 s with focus, $still in 1 s without"
  [ "$drawn" -gt 0 ] && [ "$still" -eq 0 ] || echo "    (the game did not stop drawing without focus)"
  cpu_percent_during "$GAME_PID" sleep "$PLAY_SECONDS" >>"$WORK/cpu_away"
  kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true
  end_game
  stop_x
done
cpu_play=$(median <"$WORK/cpu_play")
cpu_away=$(median <"$WORK/cpu_away")
x_play=$(median <"$WORK/x_play")
result "CPU while playing" "$(printf %.2f "$cpu_play")% of one core (the X server presenting: $(printf %.1f "$x_play")%)" "at most 10%" "$(verdict "$cpu_play <= 10")"
result "CPU without focus" "$(printf %.2f "$cpu_away")% of one core" "at most 1%" "$(verdict "$cpu_away <= 1")"

}

measure_memory() {
echo "memory over a 20-second game ($LONG_RUNS runs)"
: >"$WORK/memory"
for _ in $(seq "$LONG_RUNS"); do
  start_x 1024x768
  folder=$(game_folder 20)
  start_game "$folder"
  xdotool key space
  play 8
  xdotool key F11 key F2  # a screenshot, the other sky
  play 15  # on to the end of the game
  xdotool key space  # the next game
  sleep 1
  awk '/^VmHWM/ {print $2 / 1024}' "/proc/$GAME_PID/status" >>"$WORK/memory"
  end_game
  stop_x
done
memory=$(median <"$WORK/memory")
result "memory" "$(printf %.1f "$memory") MB peak resident" "under 60 MB" "$(verdict "$memory < 60")"

}

measure_music() {
echo "music ($RUNS runs of bench/sound_bench)"
for _ in $(seq "$RUNS"); do "$BENCH/sound_bench"; done >"$WORK/music" 2>/dev/null
music=$(sed -n 's/.*44100 Hz: [0-9.]* ms (median), \([0-9.]*\)% of one core.*/\1/p' "$WORK/music" | median)
mixer=$(sed -n 's/.*the audio thread used [0-9.]* ms a second, \([0-9.]*\)% of one core.*/\1/p' "$WORK/music" | median)
result "music" "$mixer% of one core for the audio thread playing it in the mixer; $music% rendered back to back at 44100 Hz" "under 1%" "$(verdict "$mixer < 1")"
}

measure_wine() {
[ -f "$BUILD/windows/cirrolux.exe" ] || { echo "build/windows was not built (scripts/windows.sh)" >&2; exit 1; }
export WINEPREFIX=${WINEPREFIX:-$BUILD/windows-build/wine} WINEDEBUG=-all
echo "the Windows game under wine beside the Linux game ($LONG_RUNS runs of $PLAY_SECONDS s each)"
: >"$WORK/wine_title"; : >"$WORK/linux_title"; : >"$WORK/wine_play"; : >"$WORK/wine_server"
: >"$WORK/linux_play"
for _ in $(seq "$LONG_RUNS"); do
  start_x 1024x768
  folder=$(game_folder 255)
  cp "$BUILD"/windows/* "$folder"/
  for system in wine linux; do
    t0=$(now_ms)
    if [ "$system" = wine ]; then start_game "$folder" wine cirrolux.exe; else start_game "$folder"; fi
    # The main window shows the title at once: the time from the start to the title.
    echo $(($(now_ms) - t0)) >>"$WORK/${system}_title"
    xdotool key space  # leaves the title
    sleep 0.5
    if [ "$system" = wine ]; then
      server=$(pgrep -n wineserver)
      s0=$(cpu_seconds "$server"); t0=$(now_ms)
      cpu_percent_during "$(pgrep -n -f 'cirrolux[.]exe')" play "$PLAY_SECONDS" >>"$WORK/wine_play"
      calc "($(cpu_seconds "$server") - $s0) * 100000 / ($(now_ms) - $t0)" >>"$WORK/wine_server"
      wineserver -k
      end_game
    else
      cpu_percent_during "$GAME_PID" play "$PLAY_SECONDS" >>"$WORK/linux_play"
      end_game
    fi
  done
  stop_x
done
result "start to the title under wine" "$(median <"$WORK/wine_title") ms (the Linux game: $(median <"$WORK/linux_title") ms; both with the splash's $SPLASH_MS ms)" "(no goal)" "-"
result "CPU while playing under wine" "$(printf %.2f "$(median <"$WORK/wine_play")")% of one core, and wineserver $(printf %.2f "$(median <"$WORK/wine_server")")% (the Linux game in the same run: $(printf %.2f "$(median <"$WORK/linux_play")")%)" "(no goal)" "-"
}

for section in "${SECTIONS[@]}"; do "measure_$section"; done
echo
echo "| figure | measured | goal | |"
echo "|---|---|---|---|"
printf '%s\n' "${RESULTS[@]}"
