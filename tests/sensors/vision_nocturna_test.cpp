/*
 * Tests night vision. CmdNoche_Click switches it only while the camera is connected; without a
 * camera it only beeps. Switching on or off sets the button's colour and MargenNoche and enables
 * tmrSleep, while the kNivelNoche slider sets the caption digit and the divisor. The rig's
 * PulsarBoton(0) connects and disconnects the camera. CargarVisionNocturna and
 * GuardarVisionNocturna read and write one RegistroAjustes record in Miravela.NCH in the rig's
 * resources folder.
 */
#include <gtest/gtest.h>

#include "base/registro_ajustes.h"
#include "support/sensors_rig.h"

namespace miravela::test {
namespace {

QString Nch(const SensorsRig& rig) { return rig.Recursos() + "/Miravela.NCH"; }

TEST(VisionNocturna, WithoutACameraItOnlyBeeps) {
  SensorsRig rig;
  // A copy of the button, to show afterwards that nothing about it changed.
  const Control antes = rig.s->CmdNoche;
  rig.s->noche.CmdNoche_Click();
  EXPECT_EQ(rig.fakes.beeper.beeps, 1);
  EXPECT_FALSE(rig.s->noche.Activa());
  EXPECT_EQ(rig.s->CmdNoche.Caption, antes.Caption);
  EXPECT_EQ(rig.s->CmdNoche.BackColor, antes.BackColor);
  EXPECT_EQ(rig.s->noche.MargenNoche, 0);
  EXPECT_FALSE(rig.tmrSleep.Enabled());
}

TEST(VisionNocturna, SwitchingOnAndOffWithTheCameraConnected) {
  SensorsRig rig;
  rig.PulsarBoton(0);
  rig.s->panel.Mover(kNivelNoche, 50);
  rig.s->noche.CmdNoche_Click();
  EXPECT_TRUE(rig.s->noche.Activa());
  EXPECT_EQ(rig.s->CmdNoche.Tag, "1");
  EXPECT_EQ(rig.s->CmdNoche.Caption, "NOCHE +5");
  EXPECT_EQ(rig.s->CmdNoche.BackColor, Rgb(255, 128, 128));
  EXPECT_EQ(rig.s->noche.DivisorNoche(), 10);
  EXPECT_EQ(rig.s->noche.MargenNoche, 21);
  EXPECT_TRUE(rig.tmrSleep.Enabled());

  // Turning the timer off first proves that switching off enables it again.
  rig.tmrSleep.SetEnabled(false);
  rig.s->noche.CmdNoche_Click();
  EXPECT_FALSE(rig.s->noche.Activa());
  // Switching off keeps the level's caption digit and divisor and only changes the colour and
  // margin.
  EXPECT_EQ(rig.s->CmdNoche.Caption, "NOCHE +5");  // the digit stays
  EXPECT_EQ(rig.s->noche.DivisorNoche(), 10);
  EXPECT_EQ(rig.s->CmdNoche.BackColor, Rgb(192, 255, 192));
  EXPECT_EQ(rig.s->noche.MargenNoche, 0);
  EXPECT_TRUE(rig.tmrSleep.Enabled());
}

TEST(VisionNocturna, DisconnectingTheCameraSwitchesItOff) {
  SensorsRig rig;
  rig.PulsarBoton(0);
  rig.s->noche.CmdNoche_Click();
  // A second press of button 0 disconnects the camera, and that switches night vision off.
  rig.PulsarBoton(0);  // disconnect
  EXPECT_FALSE(rig.s->noche.Activa());
  EXPECT_EQ(rig.s->noche.MargenNoche, 0);
  EXPECT_EQ(rig.s->CmdNoche.BackColor, Rgb(192, 255, 192));
}

TEST(VisionNocturna, HelpTextFollowsTheButtonColour) {
  SensorsRig rig;
  rig.s->noche.CmdNoche_MouseMove(rig.lblAyuda);
  EXPECT_EQ(rig.lblAyuda.Caption, QString::fromUtf8("Activar Visión Nocturna"));
  rig.PulsarBoton(0);
  rig.s->noche.CmdNoche_Click();
  rig.s->noche.CmdNoche_MouseMove(rig.lblAyuda);
  EXPECT_EQ(rig.lblAyuda.Caption, QString::fromUtf8("Desactivar Visión Nocturna"));
  EXPECT_EQ(rig.lblAyuda.ForeColor, 255u);
}

TEST(VisionNocturna, FileRoundTripAndMissingFile) {
  SensorsRig antes;
  // A fresh rig's resources folder has no NCH file yet.
  antes.s->CargarVisionNocturna();  // no file: off at level 30
  EXPECT_FALSE(antes.s->noche.Activa());
  EXPECT_EQ(antes.s->noche.Nivel(), 30);

  antes.PulsarBoton(0);
  antes.s->panel.Mover(kNivelNoche, 40);
  antes.s->noche.CmdNoche_Click();
  antes.s->GuardarVisionNocturna();
  RegistroAjustes esperado;
  esperado.Campo5 = 1;
  esperado.Campo6 = 40;
  // Campo5 holds the on flag and Campo6 the level; one record makes a 46-byte file.
  const auto leidos = LeerRegistros(Nch(antes), 1);
  ASSERT_TRUE(leidos);
  EXPECT_EQ((*leidos)[0], esperado);
  EXPECT_EQ(ReadAll(Nch(antes)).size(), 46);

  // The second rig shares the first one's folder, so it loads what was saved: level 40 gives "+4"
  // and divisor 60 - 40 = 20.
  SensorsRig despues(antes.Recursos());
  despues.PulsarBoton(0);
  despues.s->CargarVisionNocturna();
  EXPECT_TRUE(despues.s->noche.Activa());
  EXPECT_EQ(despues.s->CmdNoche.Caption, "NOCHE +4");
  EXPECT_EQ(despues.s->noche.DivisorNoche(), 20);
}

TEST(VisionNocturna, SavedOnWithoutACameraStaysOffAndIsSavedOff) {
  SensorsRig rig;
  RegistroAjustes r;
  r.Campo5 = 1;
  r.Campo6 = 20;
  ASSERT_TRUE(EscribirRegistros(Nch(rig), {r}));
  // With no camera, loading an "on" record beeps once and stays off, but the caption still follows
  // the saved level 20. The next save then writes the flag as 0.
  rig.s->CargarVisionNocturna();
  EXPECT_FALSE(rig.s->noche.Activa());
  EXPECT_EQ(rig.s->CmdNoche.Caption, "NOCHE +2");
  EXPECT_EQ(rig.fakes.beeper.beeps, 1);
  rig.s->GuardarVisionNocturna();
  EXPECT_EQ((*LeerRegistros(Nch(rig), 1))[0].Campo5, 0);
}

}  // namespace
}  // namespace miravela::test
