/*
 * Saves and loads the sensor settings as three fixed-size records in Miravela.SNR under the rig's
 * resource folder. GuardarSensores writes slider values and the window's on/off states.
 * CargarSensores reads them back into a fresh rig that shares the folder. Slider values are set
 * directly, camera and tracking are restored through button presses logged in clicks, and the
 * other states run as named steps logged in pasos. The tests pin the byte layout, the defaults
 * when no file exists, the out-of-range values that loading skips, and the start-up state that
 * keeps scheduler and auto-adjust off.
 */
#include <gtest/gtest.h>

#include "base/registro_ajustes.h"
#include "support/sensors_rig.h"

namespace miravela::test {
namespace {

// Serializar can return nothing. Then an empty array comes back, which no 46-byte slice of the
// file equals.
QByteArray Serializado(const RegistroAjustes& r) {
  const auto bytes = r.Serializar();
  return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()), RegistroAjustes::kLongitud) : QByteArray();
}

// Two rigs built on the same Recursos() read and write this same file, which is how the round-trip
// tests pass settings from one rig to the next.
QString Snr(const SensorsRig& rig) { return rig.Recursos() + "/Miravela.SNR"; }

// A window with every state SNR keeps switched on, and sliders away from their design.
void PrepararEstados(SensorsRig& rig) {
  PanelSensores& p = rig.s->panel;
  // Each value turns up again later: 20 and 40 in record 1 and after loading, zoom 3 and density
  // 50 (sample step 1) in record 2.
  p.Mover(kMovimiento, 20);
  p.Mover(kColor, 40);
  p.Mover(kFrecuencia, 1500);
  p.Mover(kZoom, 3);
  p.Mover(kDensidad, 50);
  // PulsarBoton goes through the rig and is logged in clicks. The assignments below set state
  // without any press.
  rig.PulsarBoton(0);
  rig.botones[5].Appearance = 1;
  rig.botones[3].Visible = false;
  rig.botones[4].Visible = true;
  rig.reducida = true;
  rig.botones[7].Appearance = 1;
  rig.inversa = true;
  rig.botones[15].Appearance = 1;
  rig.botones[6].Appearance = 1;
  // The tag is kept as text but saved as the number 65280 in Campo4 of record 3.
  p.LblSensor[8].Tag = "65280";
  // Leaves clicks empty, so a test sees only the presses that loading itself makes.
  rig.clicks.clear();
}

TEST(ArchivoSensores, MissingFileGivesTheDefaultsAndPressesNothing) {
  SensorsRig rig;
  // The sliders are moved off their defaults first, so the expectations below show that a missing
  // file resets them rather than leaving them where they were.
  rig.s->panel.Mover(kFrecuencia, 3000);
  rig.s->panel.Mover(kDensidad, 50);
  rig.s->panel.Mover(kResolucion, 4);
  rig.s->CargarSensores();
  const PanelSensores& p = rig.s->panel;
  EXPECT_EQ(rig.tmrReloj.Interval(), 500);
  EXPECT_EQ(p.LblSensor[5].Caption, "0,5 seg");
  EXPECT_EQ(p.LblSensor[9].Caption, "640");
  EXPECT_EQ(p.LblSensor[12].Caption, "80%");
  // The default density is 30, which DensidadDePaso pairs with step 3.
  EXPECT_EQ(rig.parametros.PasoMuestra, 3);
  EXPECT_EQ(rig.parametros.ColumnasMuestra, 106);
  EXPECT_EQ(p.Valor(kMovimiento), 45);
  EXPECT_EQ(p.Valor(kColor), 35);
  // With no file, no button is pressed and no restore step runs.
  EXPECT_TRUE(rig.clicks.empty());
  EXPECT_TRUE(rig.pasos.empty());
  EXPECT_FALSE(rig.s->autoajuste.Activo());
}

TEST(ArchivoSensores, WritesThreeRecordsByteForByte) {
  SensorsRig rig;
  PrepararEstados(rig);
  rig.s->GuardarSensores();
  const QByteArray bytes = ReadAll(Snr(rig));
  // Three records of 46 bytes, with nothing before or between them.
  ASSERT_EQ(bytes.size(), 3 * 46);

  // Record 1 spelled out: two 16-bit tagged integers, the flag, three numbers, zeros.
  QByteArray r1 = QByteArray::fromHex(
      "0200"
      "0100"
      "0200"
      "0100"
      "ffff"
      "dc050000"
      "14000000"
      "28000000");
  // Pads the spelled-out fields with zeros up to the record length. Comparing as hex shows the
  // first differing byte when this fails.
  r1.append(QByteArray(46 - r1.size(), '\0'));
  EXPECT_EQ(bytes.mid(0, 46).toHex(), r1.toHex());

  // Records 2 and 3 are built through RegistroAjustes and serialized, so they check which field
  // carries which state rather than the layout again.
  RegistroAjustes r2;
  r2.Campo1 = ValorEtiquetado::Entero(1);
  r2.Campo2 = ValorEtiquetado::Entero(1);
  // Campo3 is false because the screen capturer was never started. The capturer's shutdown test
  // shows it stored true.
  r2.Campo3 = false;
  r2.Campo5 = 3;
  // Density 50 is stored as sample step 1.
  r2.Campo6 = 1;
  EXPECT_EQ(bytes.mid(46, 46).toHex(), Serializado(r2).toHex());
  RegistroAjustes r3;
  r3.Campo1 = ValorEtiquetado::Entero(1);
  r3.Campo2 = ValorEtiquetado::Entero(1);
  // The colour tag 65280 set on LblSensor[8].
  r3.Campo4 = 65280;
  r3.Campo5 = 1;
  // Campo6 of record 3 is 0 while auto-adjust is off. The auto-adjust test finds 1 there while it
  // runs.
  r3.Campo6 = 0;
  EXPECT_EQ(bytes.mid(92, 46).toHex(), Serializado(r3).toHex());
}

TEST(ArchivoSensores, RoundTripRestoresValuesAndPressesTheButtonsInOrder) {
  SensorsRig antes;
  PrepararEstados(antes);
  antes.s->GuardarSensores();

  // A second rig on the first one's folder reads the file the first just wrote.
  SensorsRig despues(antes.Recursos());
  despues.s->CargarSensores();
  const PanelSensores& p = despues.s->panel;
  EXPECT_EQ(p.Valor(kMovimiento), 20);
  EXPECT_EQ(p.Valor(kColor), 40);
  EXPECT_EQ(p.Valor(kFrecuencia), 1500);
  // The restored Frecuencia value 1500 is also applied as the clock timer's interval.
  EXPECT_EQ(despues.tmrReloj.Interval(), 1500);
  EXPECT_EQ(p.Valor(kZoom), 3);
  EXPECT_EQ(despues.parametros.ZoomExtra, 10000);
  EXPECT_EQ(p.Valor(kDensidad), 50);
  // Density 50 becomes sample step 1 again.
  EXPECT_EQ(despues.parametros.PasoMuestra, 1);
  EXPECT_TRUE(despues.botones[4].Visible);
  EXPECT_FALSE(despues.botones[3].Visible);
  EXPECT_EQ(p.LblSensor[8].Tag, "65280");
  // The camera is connected through its button, tracking switched on through its button.
  EXPECT_EQ(despues.clicks, (std::vector<int>{0, 15}));
  EXPECT_TRUE(despues.tmrReloj.Enabled());
  EXPECT_EQ(despues.botones[15].Appearance, 1);
  EXPECT_EQ(despues.botones[5].Appearance, 1);
  EXPECT_EQ(despues.botones[5].BackColor, Rgb(192, 255, 192));
  // The remaining states come back as named steps, in this order.
  EXPECT_EQ(despues.pasos, (std::vector<QString>{"programacion", "reducir", "zona", "inversa", "email"}));

  // What was restored is written back unchanged.
  despues.s->GuardarSensores();
  EXPECT_EQ(ReadAll(Snr(despues)), ReadAll(Snr(antes)));
}

TEST(ArchivoSensores, AutoAdjustRunningKeepsTheUsersOwnValuesAndComesBack) {
  SensorsRig antes;
  antes.s->panel.Mover(kMovimiento, 30);
  antes.s->panel.Mover(kColor, 20);
  // The similarity at switch-on becomes the first previous similarity the steps compare against.
  antes.similitud = 90;
  antes.s->autoajuste.CmdAutoAjuste_Click();
  // Alternating values make every step a changing frame, so the sliders move away from 30 and 20.
  for (int s : {95, 90, 95, 90}) {
    antes.similitud = static_cast<std::int16_t>(s);
    antes.s->autoajuste.PasoAutoajuste();
  }
  // Without this guard the test could pass with unmoved sliders, where saved user values and
  // adjusted ones would be the same.
  ASSERT_NE(antes.s->panel.Valor(kMovimiento), 30);
  antes.s->GuardarSensores();
  const auto registros = LeerRegistros(Snr(antes), 3);
  ASSERT_TRUE(registros);
  // Record 1 holds the user's own values, not the ones auto-adjust has moved the sliders to.
  EXPECT_EQ((*registros)[0].Campo5, 30);
  EXPECT_EQ((*registros)[0].Campo6, 20);
  EXPECT_EQ((*registros)[2].Campo6, 1);

  SensorsRig despues(antes.Recursos());
  despues.s->CargarSensores();
  // Loading switches auto-adjust back on and keeps 30 and 20 as the user's values, which switching
  // it off returns to.
  EXPECT_TRUE(despues.s->autoajuste.Activo());
  EXPECT_EQ(despues.s->autoajuste.MovimientoUsuario, 30);
  EXPECT_EQ(despues.s->autoajuste.ColorUsuario, 20);
}

TEST(ArchivoSensores, BeforeStartUpHasCompletedSchedulerAndAutoAdjustStayOff) {
  SensorsRig antes;
  antes.botones[5].Appearance = 1;
  antes.s->autoajuste.CmdAutoAjuste_Click();
  antes.s->GuardarSensores();
  SensorsRig despues(antes.Recursos());
  // Start state 0, which per the test name counts as start-up not yet completed.
  despues.estadoInicio = 0;
  despues.s->CargarSensores();
  // The saved scheduler and auto-adjust states are dropped with no step run and no beep.
  EXPECT_EQ(despues.botones[5].Appearance, 0);
  EXPECT_FALSE(despues.s->autoajuste.Activo());
  EXPECT_TRUE(despues.pasos.empty());
  EXPECT_EQ(despues.fakes.beeper.beeps, 0);
}

TEST(ArchivoSensores, DamagedValuesLeaveTheSlidersWhereTheyWere) {
  SensorsRig rig;
  RegistroAjustes r1, r2, r3;
  r1.Campo4 = 7000;  // beyond Frecuencia
  r1.Campo5 = 99;    // beyond Movimiento
  r1.Campo6 = -3;    // below Color
  r2.Campo5 = 9;     // no zoom level
  r2.Campo6 = 0;     // no sample step: density 30
  ASSERT_TRUE(EscribirRegistros(Snr(rig), {r1, r2, r3}));
  rig.parametros = ParametrosDeteccion{1, 1.5f, 10, 1, 320, 240, 0};  // not those of the slider
  rig.s->CargarSensores();
  // Each out-of-range value is skipped on its own, and its slider keeps its default: 45, 35, 500,
  // zoom 1 and density 30.
  EXPECT_EQ(rig.s->panel.Valor(kMovimiento), 45);
  EXPECT_EQ(rig.s->panel.Valor(kColor), 35);
  EXPECT_EQ(rig.s->panel.Valor(kFrecuencia), 500);
  EXPECT_EQ(rig.s->panel.Valor(kZoom), 1);
  EXPECT_EQ(rig.s->panel.Valor(kDensidad), 30);
  // The slider did not move, yet its parameters are applied.
  EXPECT_EQ(rig.parametros.PasoMuestra, 3);
  EXPECT_EQ(rig.parametros.FilasMuestra, 80);
}

TEST(ArchivoSensores, SampleStepMapsToDensity) {
  // Steps 1 to 6 give density 60 minus ten times the step, so 4 gives 20. Any other step,
  // including 0 and negatives, gives 30.
  const std::pair<int, int> casos[] = {{1, 50}, {2, 40}, {3, 30}, {4, 20}, {5, 10}, {6, 0}, {0, 30}, {7, 30}, {-1, 30}};
  for (const auto& [paso, densidad] : casos) EXPECT_EQ(DensidadDePaso(paso), densidad) << paso;
}

}  // namespace
}  // namespace miravela::test
