// The control panel in the main window: the keyboard, the suspend timer, the two
// window heights with the help links, and the hover of the zone button.
#include "app/form1.h"
#include "base/botones.h"

namespace miravela {

namespace {
// What the read-out box shows while nothing is measured: the figures' frame, empty.
const char* const kLecturaReposo = "[ MIN --/-- ]  ";
}  // namespace

void Form1::ConstruirPanel() {
  TxtSensor.Tag = QString::fromUtf8(kLecturaReposo);
  TxtSensor.Caption = TxtSensor.Tag;

  suspension_ = std::make_unique<Suspension>(EntornoSuspension{
      .tmrReloj = TmrReloj,
      .tmrSleep = TmrSleep,
      .tmrSuspender = TmrSuspender,
      .beeper = services_.beeper,
      .camaraConectada = [this] { return Botones.Pulsado(kBotonCamara); },
      .mostrarPlaceholder = [this](bool shown) { pictures.Picture3.Visible = shown; },
      .restaurarLectura = [this] { TxtSensor.Caption = TxtSensor.Tag; },
  });
  TmrSuspender.OnTimer = [this] { suspension_->TmrSuspender_Timer(); };
  TmrSleep.OnTimer = [this] { suspension_->TmrSleep_Timer(); };

  ventana_ = std::make_unique<ModoVentana>(EntornoVentana{
      .fraSensor = sensores_->panel.FraSensor,
      .txtSensor = TxtSensor,
      .fijarAltura = [this](int twips) { Height = twips; },
      .services = services_,
      .paginas = [this] { return InstalarPaginasAyuda(programa.Ruta("Recursos/Ayuda")); },
  });

  auto& s = *sensores_;
  atajos_ = std::make_unique<AtajosTeclado>(EntornoAtajos{
      .botones = Botones,
      .services = services_,
      .autoajuste = [&s] { s.autoajuste.CmdAutoAjuste_Click(); },
      .escaner = [&s] { s.escaner.CmdScan_Click(); },
      .visionNocturna = [&s] { s.noche.CmdNoche_Click(); },
      .suspender = [this] { suspension_->CmdSuspender_Click(); },
      .tamanoVentana = [this] { ventana_->CmdVentana_Click(); },
      .carpetaImagenes = [this] { return config.CarpetaImagenes; },
      .carpetaDia = [this] { return grabador_->CarpetaDia; },
      .ultimaFoto = [this] { return grabador_->UltimaFoto; },
      .carpetaAlarmas = [this] { return config.CarpetaAlarmas; },
      .carpetaSonidos = [this] { return config.CarpetaSonidos; },
      .carpetaFondos = [this] { return config.CarpetaFondos; },
      .plugin = [this] { return config.Plugin; },
      .carpetaPrograma = programa.Carpeta,
      .leame = programa.Ruta(QString::fromUtf8(kArchivoLeame)),
      .configuracion = programa.Ruta(kArchivoIni),
  });

  // While the zone is on, pointing at its button shows the painted cells.
  Botones.MostrarZona = [this] { zona_->LblCelda_MouseMove(); };
}

bool Form1::Form_KeyDown(int tecla, int mascara) { return atajos_->Form_KeyDown(tecla, mascara); }

}  // namespace miravela
