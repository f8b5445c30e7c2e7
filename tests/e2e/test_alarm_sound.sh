#!/usr/bin/env bash
# The alarm heard and written down: with the alarm armed and the demo camera connected
# by the bar, the figure that walks in becomes photographs, the chosen alarm sound plays
# into SDL's disk driver, and the journal notes the start, the connection and each alarm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11.sh"
enter_sandbox "$1"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
start_program --demo
past_welcome

# Buttons 0 to 3 are the first four of the bar, below the preview, the lists and the help line.
click_button() {
  local x=$(( 8 + $1 * 32 + 14 ))
  xdotool mousemove --window "$main" "$x" 318 sleep 0.2 mousemove --window "$main" $(( x + 1 )) 319 click 1
  sleep 0.5
}
click_button 3  # arm the alarm
click_button 0  # connect

today=$(date +%Y-%m-%d)
for _ in $(seq 60); do
  ls "Imágenes/C1/$today/"*.jpg >/dev/null 2>&1 && break
  sleep 0.5
done
ls "Imágenes/C1/$today/"*.jpg >/dev/null 2>&1 || { echo "no photograph in Imágenes/C1/$today"; exit 1; }

# 16-bit samples; the driver writes silence while nothing plays.
loud() {
  /usr/bin/python3 - "$work/audio.raw" <<'PY'
import array, os, sys
data = open(sys.argv[1], 'rb').read() if os.path.exists(sys.argv[1]) else b''
samples = array.array('h')
samples.frombytes(data[:len(data) // 2 * 2])
print(sum(1 for s in samples if abs(s) > 500))
PY
}
for _ in $(seq 20); do
  [ "$(loud)" -gt 4410 ] && break
  sleep 0.5
done
[ "$(loud)" -gt 4410 ] || { echo "the armed alarm was silent ($(loud) loud samples)"; exit 1; }

journal=Recursos/Miravela.LOG
events=$(cut -f2 "$journal" | uniq | head -n 3 | paste -sd, -)
[ "$events" = "INICIO,CAMARA CONECTADA,ALARMA" ] || { echo "journal: $events"; cat "$journal"; exit 1; }
first=$(ls "Imágenes/C1/$today/" | head -n 1)
grep -qF "	ALARMA	$today/$first" "$journal" || { echo "no ALARMA line for $first"; cat "$journal"; exit 1; }
echo "alarm sound ok: $(loud) loud samples, $(grep -c ALARMA "$journal") alarms in the journal"
