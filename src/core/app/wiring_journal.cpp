// The event journal in the main window: what the user may need to know of afterwards,
// written by listeners of the window's parts rather than by the parts themselves.
#include "app/form1.h"
#include "journal/event_journal.h"

namespace miravela {

void Form1::ConectarDiario() {
  diario_ = std::make_unique<EventJournal>(clock_, programa.Ruta(kArchivoDiario));
  grabador_->Guardada.Subscribe([this](const FotoGuardada& foto) {
    diario_->Write(JournalEvent::Alarma, PathInImages(config.CarpetaImagenes, foto.ruta), foto.cuando);
  });
  conexion_->Cambio.Subscribe([this](bool conectada) {
    diario_->Write(conectada ? JournalEvent::CamaraConectada : JournalEvent::CamaraDesconectada,
                   sensores_->escaner.Activo() ? QString() : conexion_->CboDriver.Text());
  });
}

void Form1::AnotarDiario(JournalEvent evento) { diario_->Write(evento); }

}  // namespace miravela
