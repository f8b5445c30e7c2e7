#!/usr/bin/env bash
# A photograph of the running program reaches a real mail server on 127.0.0.1 in both
# kinds of TLS: the settings of a user who left the camera connected and e-mail alerts
# on are in place, the program starts, the demo camera's figure walks in, and the
# server receives the photograph byte for byte, with CORREO ENVIADO in the journal.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11.sh"
enter_sandbox "$1"
server=
trap 'if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; fi; if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; stop_xserver; cat "$work/out.log" >&2 2>/dev/null; rm -rf "$work"' EXIT

# A certificate authority and the server's certificate, trusted through [CASMTP].
mkdir -p "$work/ca" && cd "$work/ca"
printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1\n' >server.ext
ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${ec[@]}" -keyout ca.key -out ca.pem -days 2 -subj "/CN=Miravela e2e CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req "${ec[@]}" -keyout server.key -out server.csr -subj /CN=127.0.0.1 2>/dev/null
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 \
  -extfile server.ext 2>/dev/null

# The settings files as the program writes them: NML with the account, one photograph
# per mail; SNR with the camera connected and alerts on.
write_settings() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import os, struct, sys
scheme, port = sys.argv[1], sys.argv[2]
os.makedirs("Recursos", exist_ok=True)
with open("Recursos/Miravela.INI", "w", newline="") as f:
    f.write("[TAGCAM]\r\nC1\r\n[DIRIMG]\r\n\r\n[DIRALR]\r\n\r\n[DIRSND]\r\n\r\n[DIRFND]\r\n\r\n[PLUGIN]\r\n\r\n"
            "[EFESND]\r\n7\r\n[RESJPG]\r\n75\r\n")
    f.write("[SRVSMTP]\r\n%s://127.0.0.1:%s\r\n[CASMTP]\r\n%s\r\n" % (scheme, port, os.environ["CA_PEM"]))

def text(s): b = s.encode("cp1252"); return struct.pack("<hH", 8, len(b)) + b
def small(n): return struct.pack("<hh", 2, n)
def record(c1, c2, c4=0, c5=0, c6=0):
    r = c1 + c2 + struct.pack("<hiii", 0, c4, c5, c6)
    return r + bytes(46 - len(r))
def pieces(s, n): return [s[i:i + 12] for i in range(0, n, 12)]

subject, message, account, password = "Intruso", "Casa", "alarma@casa.test", "clave secreta"
code = "".join(str(len(str(ord(c)))) + str(ord(c)) for c in password)
# Texts are cut as they are; the password's digits fill a field of 120 padded with blanks.
texts = [pieces(subject, 48), pieces(message, 48), pieces(account, 48), pieces(code.ljust(120), 120)]
texts += [pieces("", 48)] * 5
flat = [p for t in texts for p in t]
nml = b"".join(record(text(flat[2 * i]), text(flat[2 * i + 1])) for i in range(21))
nml += record(text(flat[40]), text(flat[41]), 1, 5)
with open("Recursos/Miravela.NML", "wb") as f: f.write(nml)
snr = record(small(1), small(0), 500, 45, 35) + record(small(0), small(0), 0, 1, 3) + \
      record(small(0), small(0), 0xFFC0C0, 1, 0)
with open("Recursos/Miravela.SNR", "wb") as f: f.write(snr)
PY
}

for mode in implicit starttls; do
  # A program folder of its own for each run, so the first run's instance lock is no matter.
  mkdir -p "$work/$mode" && cd "$work/$mode"
  rm -rf "$work/mail" && mkdir -p "$work/mail"
  /usr/bin/python3 "$here/../alarm/mail/smtp_server.py" "$mode" "$work/ca/server.pem" "$work/ca/server.key" \
    "$work/mail" alarma@casa.test "clave secreta" >"$work/port" 2>>"$work/out.log" &
  server=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
  scheme=smtps; [ "$mode" = starttls ] && scheme=smtp
  CA_PEM=$work/ca/ca.pem write_settings "$scheme" "$(head -n 1 "$work/port")"

  start_program --demo
  if welcome=$(wait_window "BIENVENIDO" 10 2>/dev/null); then press "$welcome" Return; fi
  # Connected at once, the window shows the figures in its title instead of the version.
  wait_window "^Miravela" >/dev/null
  for _ in $(seq 120); do [ -d "$work/mail/001" ] && break; sleep 0.5; done
  [ -d "$work/mail/001" ] || { echo "$mode: no mail reached the server"; exit 1; }

  sent=$(ls "$work/mail/001/attachments")
  photo="Imágenes/C1/$(date +%Y-%m-%d)/$sent"
  [ "$(printf '%s\n' "$sent" | wc -l)" -eq 1 ] || { echo "$mode: expected one photograph, got: $sent"; exit 1; }
  cmp "$work/mail/001/attachments/$sent" "$photo" || { echo "$mode: the photograph changed on its way"; exit 1; }
  [ "$(cat "$work/mail/001/subject.txt")" = Intruso ] || { echo "$mode: wrong subject"; exit 1; }
  # The program hears of the end of its send a moment after the server has the message.
  for _ in $(seq 50); do grep -q "	CORREO ENVIADO	Intruso (1 Foto)" Recursos/Miravela.LOG && break; sleep 0.2; done
  grep -q "	CORREO ENVIADO	Intruso (1 Foto)" Recursos/Miravela.LOG || { echo "$mode: no CORREO ENVIADO"; exit 1; }
  echo "$mode: $sent arrived, $(stat -c %s "$photo") bytes unchanged"

  kill "$app" && wait "$app" 2>/dev/null || true
  app=
  kill "$server" && wait "$server" 2>/dev/null || true
  server=
done
echo "mail alert ok"
