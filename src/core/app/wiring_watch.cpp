// The watches over the disk and the camera in the main window: a disk without room and a
// camera that gives no picture are told in the journal and in the window, sound the
// alarm and call for the e-mail alert, and never stop the watching.
#include "app/form1.h"
#include "app/guardias.h"
#include "app/piezas.h"
#include "base/paleta.h"
#include "journal/event_journal.h"

namespace miravela {

void Form1::ConstruirGuardias() {
  LblDiscoLleno.Caption = QStringLiteral("DISCO LLENO");
  LblDiscoLleno.Visible = false;
  LblDiscoLleno.BackColor = kAvisoFondo;
  LblDiscoLleno.ForeColor = kAvisoTexto;
  guardias_ = std::make_unique<Guardias>(
      clock_, config.CarpetaImagenes,
      Guardias::Avisos{
          .liberado = [this](const QString& dia) { diario_->Write(JournalEvent::DiscoLiberado, dia); },
          .lleno =
              [this] {
                LblDiscoLleno.Visible = true;
                AnotarDiario(JournalEvent::DiscoLleno);
              },
          // Polled by the watch itself, so a suspended frame loop is no lost camera; a running
          // loop that gets pictures hands the watch each one already, and a stream that
          // stops leaves it the same.
          .fotograma = [this]() -> std::optional<QImage> {
            if (!camara_.Started()) return QImage();
            if (TmrReloj.Enabled() && guardias_->bucleConImagen) return std::nullopt;
            return camara_.Snap();
          },
          .camara = [this](CameraWatchEvent evento) { AvisoCamara(evento); },
      });
  Guardias& g = *guardias_;
  // The frames the loop takes are seen first, so a return is known before it is compared.
  piezas_->camara.visto = [&g](const QImage& frame) {
    g.bucleConImagen = !frame.isNull();
    g.camara.Visto(frame);
  };
  conexion_->Cambio.Subscribe([this](bool conectada) { VigilarCamara(conectada); });
  grabador_->Guardada.Subscribe([this, &g](const FotoGuardada&) {
    g.disco.FotoGuardada(true);
    LblDiscoLleno.Visible = g.disco.Lleno();
  });
  grabador_->Fallida.Subscribe([this, &g](const QString&) {
    g.disco.FotoGuardada(false);
    LblDiscoLleno.Visible = g.disco.Lleno();
  });
}

void Form1::LeerAjustesGuardias() { guardias_->ajustes = LeerAjustesVigilancia(config.Opcionales); }

void Form1::VigilarCamara(bool conectada) {
  guardias_->bucleConImagen = false;
  guardias_->camara.Vigilar(conectada && camara_.Started());
}

bool Form1::SinSitio() { return !guardias_->disco.HacerSitio(); }

void Form1::AvisoCamara(CameraWatchEvent evento) {
  switch (evento) {
    case CameraWatchEvent::Perdida:
      return AlarmaCamara(JournalEvent::CamaraPerdida);
    case CameraWatchEvent::Tapada:
      return AlarmaCamara(JournalEvent::CamaraTapada);
    case CameraWatchEvent::Recuperada:
      return diario_->Write(JournalEvent::CamaraRecuperada, conexion_->CboDriver.Text());
    case CameraWatchEvent::Reanudada:
      // The first frame after a gap differs from the last one before it by everything
      // that happened meanwhile: the grace period of a new start keeps it from being an alarm.
      TmrSleep.SetEnabled(true);
      return;
  }
}

void Form1::AlarmaCamara(JournalEvent evento) {
  diario_->Write(evento, conexion_->CboDriver.Text());
  SonarAlarma(Subsistemas.AlarmaElegida());
  Subsistemas.AvisoEmailInmediato(kAsuntoCamaraSinImagen);
}

}  // namespace miravela
