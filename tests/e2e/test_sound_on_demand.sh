#!/usr/bin/env bash
# The sound mixer and the decoders and sound-server clients behind it are mapped only
# once a sound is played: a program that has played none has none of them loaded.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11.sh"
enter_sandbox "$1"
start_program
past_welcome
grep -q 'libQt6Widgets' "/proc/$app/maps" || { echo "the program's maps cannot be read"; exit 1; }
for library in libSDL2_mixer libSDL2- libfluidsynth; do
  if grep -q "$library" "/proc/$app/maps"; then echo "$library is loaded before any sound"; exit 1; fi
done

close_window "$main"
press "$(wait_window "Cerrar")" shift+Tab space
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || { echo "exit status $?"; exit 1; }
echo "sound on demand ok"
