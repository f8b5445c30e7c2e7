#!/usr/bin/env bash
# The keyboard of the real program: F9 connects a camera whose picture never stops
# moving, F12 arms the alarm, Shift+S suspends (no photographs while the scene moves)
# and three more presses end the suspension, Shift+R reduces the window. Checked by the
# photographs, the sensors file written at closing, and the window's height before and
# after a restart.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11.sh"
enter_sandbox "$1"

mkdir -p Recursos
# Every frame of this source differs from the one before, so every tick is an alarm.
printf 'Fractal = lavfi:mandelbrot=size=320x240:rate=10\n' > Recursos/Miravela.CAM

height_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
today=$(date +%Y-%m-%d)
photos() { find "Imágenes/C1/$today" -name '*.jpg' 2>/dev/null | wc -l; }
# Waits up to $1 seconds for more than $2 photographs.
wait_photos() {
  for _ in $(seq $(( $1 * 5 ))); do [ "$(photos)" -gt "$2" ] && return 0; sleep 0.2; done
  return 1
}
# Waits up to 5 seconds for the window's height to become $2.
wait_height() {
  for _ in $(seq 25); do [ "$(height_of "$1")" -eq "$2" ] && return 0; sleep 0.2; done
  echo "window height $(height_of "$1"), expected $2"
  return 1
}
close_program() {
  close_window "$1"
  press "$(wait_window "Cerrar")" shift+Tab space  # from the default "No" to "Sí"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  wait "$app" || { echo "exit status $?"; exit 1; }
  app=
}

start_program
past_welcome
expanded=$(height_of "$main")
[ "$expanded" -eq 569 ] || { echo "the expanded window is $expanded pixels high, not 569"; exit 1; }

press "$main" F9
# A photograph on tick after tick: the scene moves all the time.
wait_photos 25 2 || { echo "F9 connected no camera, or the scene raised no alarms: $(photos) photographs"; exit 1; }
press "$main" F12

press "$main" shift+s
sleep 1  # a photograph already on its way may still land
before=$(photos)
sleep 6
[ "$(photos)" -eq "$before" ] || { echo "photographs went on during the suspension: $before, then $(photos)"; exit 1; }

# 5 minutes, 10 minutes, off: the countdown ends on its next second, then the grace period.
press "$main" shift+s shift+s shift+s
wait_photos 15 "$before" || { echo "watching did not resume after the suspension was switched off"; exit 1; }

press "$main" shift+r
wait_height "$main" 356
close_program "$main"

# The sensors file: record 1 holds the armed alarm, record 2 the reduced window.
armed=$(od -An -tu2 -j8 -N2 Recursos/Miravela.SNR | tr -d ' ')
reduced=$(od -An -tu2 -j48 -N2 Recursos/Miravela.SNR | tr -d ' ')
[ "$armed" -ne 0 ] || { echo "the armed alarm was not saved"; exit 1; }
[ "$reduced" -eq 1 ] || { echo "the reduced window was not saved ($reduced)"; exit 1; }

start_program
main=$(wait_window "Miravela 11.23")
wait_height "$main" 356
press "$main" shift+r
wait_height "$main" "$expanded"
echo "panel keys ok: $before photographs before suspending, $(photos) in all"
