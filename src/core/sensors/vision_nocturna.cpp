/*
 * Toggles night vision from its button, but only while the camera button is pressed. Switching on
 * sets the divisor for the current level and the extra margin, and switching off clears the
 * margin. The on state is stored with the level in a one-record settings file. Loading sets the
 * slider first, so a restored switch uses the saved level.
 */
#include "sensors/vision_nocturna.h"

#include "base/folders.h"
#include "base/registro_ajustes.h"

namespace miravela {

VisionNocturna::VisionNocturna(EntornoNoche entorno) : e_(std::move(entorno)) {
  e_.cmdNoche.BackColor = kColorReposo;
  e_.cmdNoche.Tag = QStringLiteral("0");
  e_.cmdNoche.Caption = QStringLiteral("NOCHE +") + QString::number(Nivel() / 10);
}

void VisionNocturna::CmdNoche_Click() {
  if (!e_.botones.Pulsado(kBotonCamara)) {
    e_.beeper.Beep();
    return;
  }
  if (!Activa()) {
    e_.cmdNoche.BackColor = kColorPulsado;
    e_.cmdNoche.Caption = QStringLiteral("NOCHE +") + QString::number(Nivel() / 10);
    e_.cmdNoche.Tag = QStringLiteral("1");
    // This is the same divisor the panel computes when the level slider moves, so level 20 gives
    // 40.
    e_.panel.DivisorNoche = static_cast<std::uint8_t>(60 - Nivel());
    MargenNoche = kMargenNoche;
  } else {
    Apagar();
  }
  // The jump in brightness must not be taken for movement.
  e_.tmrSleep.SetEnabled(true);
}

void VisionNocturna::Apagar() {
  e_.cmdNoche.BackColor = kColorReposo;
  e_.cmdNoche.Tag = QStringLiteral("0");
  MargenNoche = 0;
}

void VisionNocturna::Desconectar() { Apagar(); }

void VisionNocturna::CmdNoche_MouseMove(Control& lblAyuda) const {
  ShowHelp(lblAyuda, QString::fromUtf8(e_.cmdNoche.BackColor == kColorReposo ? "Activar Visión Nocturna"
                                                                             : "Desactivar Visión Nocturna"));
}

void VisionNocturna::CargarVisionNocturna() {
  const auto registros = LeerRegistros(e_.archivo, 1);
  if (!registros) return;
  const RegistroAjustes& r = (*registros)[0];
  e_.panel.FijarValor(kNivelNoche, r.Campo6);
  // The switch is restored only when stored on, and CmdNoche_Click beeps instead if the camera
  // button is not pressed yet.
  if (r.Campo5 == 1) CmdNoche_Click();
}

void VisionNocturna::GuardarVisionNocturna() const {
  RegistroAjustes r;
  r.Campo5 = Activa() ? 1 : 0;
  r.Campo6 = Nivel();
  EscribirRegistros(e_.archivo, {r});
}

}  // namespace miravela
