#!/usr/bin/env bash
# The scheduler in the real window: button 5 opens its dialog; Escape closes it without
# writing the schedule and releases the button; ticking the camera and "ACEPTAR  " writes
# the schedule file with the camera scheduled and keeps the button pressed.
# With SHOT=file the open dialog is also saved as a screenshot.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11.sh"
enter_sandbox "$1"
start_program
past_welcome
sleep 0.5

# The bar's bottom edge, found as in the camera-slot test: button 0's column at x = 12.
rest='#C0FFC0'
raised='#404040'  # a toggle that is on stands raised: its lower rim is two dark lines
# Only the reduced window's height is searched: the expanded part below has sensor
# buttons of the same green.
import -window "$main" "$work/whole.png"
convert "$work/whole.png" -crop x356+0+0 +repage "$work/main.png"
bottom=$(convert "$work/main.png" -crop 1x+12+0 +repage txt:- | awk -v c="$rest" 'index($0, c) { split($1, p, "[,:]"); y = p[2] } END { print y }')
[ -n "$bottom" ] || { echo "no button bar found"; exit 1; }
bar_y=$(( bottom - 27 ))
# Button 5 is the fifth shown (button 4 hides while the alarm is disarmed).
x5=$(( 8 + 4 * 32 + 14 ))
click5() {
  xdotool mousemove --window "$main" "$x5" $(( bar_y + 14 )) sleep 0.2 \
    mousemove --window "$main" $(( x5 + 1 )) $(( bar_y + 15 )) click 1
}
# The colour of button 5 on the bar's bottom row, below its drawing, once the pointer
# has left it: the resting fill when it lies flat, the dark rim when it stands raised.
look5() {
  xdotool mousemove --window "$main" 5 5 sleep 0.2 mousemove --window "$main" 6 6
  sleep 0.4
  import -window "$main" "$work/bar.png"
  convert "$work/bar.png" -crop 1x1+"$x5"+"$bottom" +repage txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
gone() { # waits for the dialog to close
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "Programador de Tareas" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "the dialog did not close"; exit 1
}

[ "$(look5)" = "$rest" ] || { echo "button 5 not at rest before the first click: $(look5)"; exit 1; }
click5
dialog=$(wait_window "Programador de Tareas" 10)
[ "$(xdotool getwindowname "$dialog")" = "Miravela  -  Programador de Tareas" ] ||
  { echo "dialog title: $(xdotool getwindowname "$dialog")"; exit 1; }
sleep 0.3
[ -z "${SHOT:-}" ] || import -window root "$SHOT"
press "$dialog" space Escape  # tick the camera, then leave without saving
gone
[ ! -e Recursos/Miravela.PRG ] || { echo "Escape wrote the schedule"; exit 1; }
[ "$(look5)" = "$rest" ] || { echo "button 5 still pressed after Escape"; exit 1; }

click5
dialog=$(wait_window "Programador de Tareas" 10)
sleep 0.3
# The camera box has the focus; backwards from it come "CANCELAR  " and "ACEPTAR  ".
press "$dialog" space
sleep 0.3
press "$dialog" shift+Tab shift+Tab
sleep 0.3
press "$dialog" space
gone
[ "$(stat -c %s Recursos/Miravela.PRG)" -eq 138 ] || { echo "schedule file of $(stat -c %s Recursos/Miravela.PRG) bytes"; exit 1; }
# Each record's on/off flag follows its two times (a tag, a length and "hh:mm" each):
# on for the camera, off for the others.
flags=$(for r in 0 1 2; do od -An -tx1 -j $(( r * 46 + 18 )) -N2 Recursos/Miravela.PRG | tr -d ' \n'; echo -n ' '; done)
[ "$flags" = "ffff 0000 0000 " ] || { echo "schedule flags: $flags"; exit 1; }
[ "$(look5)" = "$raised" ] || { echo "button 5 not pressed after ACEPTAR: $(look5)"; exit 1; }
echo "scheduler dialog ok"
