/*
 * Builds the main window model from its dependencies: it creates the six timers on the shared
 * clock, then in turn the sound, the subsystems, the bar's own commands and the scheduler. It also
 * holds two small window handlers, one restoring the read-out and title and one following the
 * window's state.
 */
#include "app/form1.h"

#include "alarm/mail/aviso_email.h"
#include "app/guardias.h"
#include "app/piezas.h"
#include "app/programador_ventana.h"
#include "journal/event_journal.h"
#include "sound/sonido.h"

namespace miravela {

Form1::Form1(Form1Deps deps)
    : programa(std::move(deps.programa)),
      pictures(deps.services.window.TwipsPerPixelX(), deps.services.window.TwipsPerPixelY()),
      TmrReloj(deps.clock, "TmrReloj", 500),
      TmrGuardar(deps.clock, "TmrGuardar", 10),
      TmrSleep(deps.clock, "TmrSleep", 5000),
      TmrMonitor(deps.clock, "TmrMonitor", 1000),
      TmrSuspender(deps.clock, "TmrSuspender", 1000),
      TmrEfectoSonido(deps.clock, "TmrEfectoSonido", 2000),
      clock_(deps.clock),
      services_(deps.services),
      ejecutable_(std::move(deps.ejecutable)),
      capturaDisponible_(std::move(deps.capturaDisponible)),
      camara_(deps.camara),
      pantalla_(deps.pantalla),
      ventanaCorreo_(deps.ventanaCorreo) {
  // The bar treats the camera as connected exactly while the frame loop's timer runs.
  Botones.CamaraConectada = [this] { return TmrReloj.Enabled(); };
  // Without a sound device, the silent player member stands in, so sound calls still have a
  // target.
  ConstruirSonido(deps.reproductor ? *deps.reproductor : silencio_);
  ConstruirSubsistemas();
  ConectarBotones();
  ConstruirProgramador(deps.dialogoProgramador);
}

Form1::~Form1() = default;

void Form1::RestaurarLectura() {
  // The read-out's tag holds its saved text.
  TxtSensor.Caption = TxtSensor.Tag;
  Caption = TituloBase;
}

void Form1::Form_Resize(bool estadoNormal) {
  VentanaNormal = estadoNormal;
  // Only a window back in its normal state is raised to topmost.
  if (estadoNormal) services_.window.SetTopmost();
}

}  // namespace miravela
