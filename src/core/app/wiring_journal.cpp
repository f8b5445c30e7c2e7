// The event journal in the main window: what the user may need to know of afterwards,
// written by listeners of the window's parts rather than by the parts themselves.
#include "alarm/mail/aviso_email.h"
#include "app/form1.h"
#include "journal/event_journal.h"

namespace miravela {
namespace {

// "subject (3 Fotos)", and after a failure why it failed.
QString DetalleCorreo(const ResultadoEnvio& envio) {
  const QString detalle = envio.asunto + " (" + TextoFotos(envio.fotos) + ")";
  return envio.ok ? detalle : detalle + ": " + envio.error;
}

}  // namespace

void Form1::ConectarDiario() {
  diario_ = std::make_unique<EventJournal>(clock_, programa.Ruta(kArchivoDiario));
  grabador_->Guardada.Subscribe([this](const FotoGuardada& foto) {
    diario_->Write(JournalEvent::Alarma, PathInImages(config.CarpetaImagenes, foto.ruta), foto.cuando);
  });
  conexion_->Cambio.Subscribe([this](bool conectada) {
    diario_->Write(conectada ? JournalEvent::CamaraConectada : JournalEvent::CamaraDesconectada,
                   sensores_->escaner.Activo() ? QString() : conexion_->CboDriver.Text());
  });
  aviso_->EnvioTerminado.Subscribe([this](const ResultadoEnvio& envio) {
    diario_->Write(envio.ok ? JournalEvent::CorreoEnviado : JournalEvent::CorreoFallido, DetalleCorreo(envio));
  });
}

void Form1::AnotarDiario(JournalEvent evento) { diario_->Write(evento); }

}  // namespace miravela
