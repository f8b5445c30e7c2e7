// The e-mail alert in the main window: the photographs it hears of, the server the INI
// names, button 6 with its settings dialog, and "alerts on" restored at start-up.
#include "alarm/mail/aviso_email.h"
#include "alarm/mail/form3.h"
#include "app/form1.h"
#include "base/botones.h"
#include "base/paleta.h"

namespace miravela {

void Form1::ConstruirAvisoEmail() {
  aviso_ = std::make_unique<AvisoEmail>(EntornoAviso{
      .clock = clock_,
      .beeper = services_.beeper,
      .smtp = [this] { return LeerConfiguracionSmtp(config.Opcionales); },
      .sonidoAlarma = [this] { return bucle_->Resultados().SonidoAlarma; },
      .activo = [this] { return Botones.Pulsado(kBotonEmail); },
  });
  grabador_->Guardada.Subscribe([this](const FotoGuardada& foto) { aviso_->FotoGuardada(foto.ruta); });
  Subsistemas.AvisoEmailInmediato = [this](const QString& asunto) {
    aviso_->AvisoInmediato(asunto, grabador_->UltimaFoto);
  };
  Botones.SetAction(kBotonEmail, [this] { AlternarAvisoEmail(); });
}

void Form1::AlternarAvisoEmail() {
  if (Botones.Pulsado(kBotonEmail)) {
    Botones.SetPulsado(kBotonEmail, false);
    aviso_->AlertasDesactivadas();
    return;
  }
  AjustesEmail& ajustes = aviso_->ajustes;
  const QString archivo = programa.Ruta(kArchivoNml);
  CargarAvisoEmail(archivo, ajustes);
  Form3 dialogo(EntornoForm3{
      .ajustes = ajustes,
      .archivoNml = archivo,
      .mensajes = services_.messages,
      .lanzador = services_.launcher,
      .ayuda = Botones.LblAyuda,
      .colores =
          {.reposo = kColorReposo, .resaltado = kColorResaltado, .pulsado = kColorPulsado, .ayudaActiva = kAyudaActiva},
  });
  dialogo.Form_Load();
  if (ventanaCorreo_) ventanaCorreo_->MostrarModal(dialogo);
  // Alerts stay on only when confirmed with an account and a password to send with.
  const bool activas = dialogo.AlertasQuedanActivas();
  Botones.SetPulsado(kBotonEmail, activas);
  // However the dialog closed, counting starts again from nothing.
  aviso_->AlertasActivadas();
  if (!activas) aviso_->AlertasDesactivadas();
  Botones.EsconderBotones();
}

void Form1::RestaurarAvisoEmail() {
  AjustesEmail& ajustes = aviso_->ajustes;
  CargarAvisoEmail(programa.Ruta(kArchivoNml), ajustes);
  // A settings file lost or emptied since the last run leaves nothing to send with:
  // alerts that could only fail stay off, as the dialog would leave them.
  const bool activas =
      !QuitarEspacios(ajustes.CuentaCorreo).isEmpty() && !QuitarEspacios(ajustes.ClaveCorreo).isEmpty();
  Botones.SetPulsado(kBotonEmail, activas);
  if (activas) aviso_->AlertasActivadas();
}

}  // namespace miravela
