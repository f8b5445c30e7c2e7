/*
 * Tests auto-adjust. After each analysed frame it moves the Movimiento and Colour sliders one unit
 * towards targets set by the scene's similarity, and it walks them back to the user's values once
 * the scene has stayed still. The fixture drives it without a frame loop: FrameCambiante makes
 * PasoAutoajuste see a changed similarity. CmdAutoAjuste_Click switches it on, remembering the
 * user's values, and off, restoring them. Tracking, start-up state and voice clips interact with
 * the switch.
 */
#include <gtest/gtest.h>

#include "support/sensors_rig.h"

namespace miravela::test {
namespace {

struct AutoajusteTest : ::testing::Test {
  // Every test starts from similarity 80, which switching on takes as the previous similarity.
  void SetUp() override { rig.similitud = 80; }
  // One analysed frame of a changing scene that shows similarity `s`.
  void FrameCambiante(int s) {
    // One above s, so this frame always counts as a change.
    rig.s->autoajuste.SimilitudAnterior = static_cast<std::int16_t>(s + 1);
    rig.similitud = static_cast<std::int16_t>(s);
    rig.s->autoajuste.PasoAutoajuste();
  }
  int M() const { return rig.s->panel.Valor(kMovimiento); }
  int C() const { return rig.s->panel.Valor(kColor); }
  SensorsRig rig;
};

TEST_F(AutoajusteTest, MovimientoRisesOneStepPerChangingFrameToJustBelowTheScene) {
  rig.s->panel.Mover(kMovimiento, 30);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  std::vector<int> vistos;
  for (int i = 0; i < 10; ++i) {
    FrameCambiante(90);
    vistos.push_back(M());
  }
  // One unit per frame until 37, where M + 50 = S − 3 = 87. That sum is also the percentage
  // LblSensor[1] shows.
  EXPECT_EQ(vistos, (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 37, 37, 37}));
  EXPECT_EQ(rig.s->panel.LblSensor[1].Caption, "87%");
  // The colour threshold settles where C + 50 = S - 6.
  EXPECT_EQ(C(), 34);
}

TEST_F(AutoajusteTest, MovimientoFallsButNeverBelowOne) {
  rig.s->panel.Mover(kMovimiento, 20);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  for (int i = 0; i < 30; ++i) FrameCambiante(60);
  // From 20 it takes 13 frames to reach 7, where 7 + 50 = 60 − 3.
  EXPECT_EQ(M(), 7);
  for (int i = 0; i < 30; ++i) FrameCambiante(52);
  // At 52 the target would be 52 − 3 − 50 = −1, so both sliders stop at their floor of 1.
  EXPECT_EQ(M(), 1);
  EXPECT_EQ(C(), 1);
}

TEST_F(AutoajusteTest, NightVisionWidensTheColourMargin) {
  rig.PulsarBoton(0);
  // Night vision is switched on with button 0 already pressed.
  rig.s->noche.CmdNoche_Click();
  rig.s->panel.Mover(kColor, 10);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  for (int i = 0; i < 40; ++i) FrameCambiante(95);
  // With night vision the colour margin is 27 instead of 6, so C settles at 95 − 27 − 50 = 18, up
  // from 10.
  EXPECT_EQ(C() + 50, 95 - 27);
}

TEST_F(AutoajusteTest, SteadySceneWalksBackAfterThreeClockMinutes) {
  rig.clock.SetNow(QDateTime(QDate(2026, 12, 10), QTime(12, 0, 40)));
  rig.s->panel.Mover(kMovimiento, 30);
  rig.s->panel.Mover(kColor, 20);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  // Five changes move both sliders one unit each, 30 to 35 and 20 to 25, still short of their
  // targets.
  for (int i = 0; i < 5; ++i) FrameCambiante(95);
  ASSERT_EQ(M(), 35);
  ASSERT_EQ(C(), 25);
  rig.similitud = 95;  // from now on the scene stays the same
  // 12:00:40 to 12:02:59 crosses two minute boundaries: nothing moves yet.
  rig.clock.SetNow(QDateTime(QDate(2026, 12, 10), QTime(12, 2, 59)));
  // Similarity 95 again, so this step sees no change.
  rig.s->autoajuste.PasoAutoajuste();
  EXPECT_EQ(M(), 35);
  // The third boundary: one unit back per frame, down to the user's values.
  rig.clock.SetNow(QDateTime(QDate(2026, 12, 10), QTime(12, 3, 0)));
  std::vector<std::pair<int, int>> vistos;
  for (int i = 0; i < 7; ++i) {
    rig.s->autoajuste.PasoAutoajuste();
    vistos.emplace_back(M(), C());
  }
  EXPECT_EQ(vistos,
            (std::vector<std::pair<int, int>>{{34, 24}, {33, 23}, {32, 22}, {31, 21}, {30, 20}, {30, 20}, {30, 20}}));
  // A change restarts the three minutes.
  FrameCambiante(90);
  const int tras = M();
  rig.similitud = 90;
  // Counted from the change at 12:03:00, 12:05:59 crosses only the 12:04 and 12:05 boundaries, so
  // nothing walks back.
  rig.clock.SetNow(QDateTime(QDate(2026, 12, 10), QTime(12, 5, 59)));
  rig.s->autoajuste.PasoAutoajuste();
  EXPECT_EQ(M(), tras);
}

TEST(LimitesDeMinuto, CountsBoundariesNotElapsedTime) {
  const QDate d(2026, 12, 10);
  // A single second that crosses a minute counts as one boundary.
  EXPECT_EQ(LimitesDeMinuto(QDateTime(d, QTime(12, 0, 59)), QDateTime(d, QTime(12, 1, 0))), 1);
  EXPECT_EQ(LimitesDeMinuto(QDateTime(d, QTime(12, 0, 0)), QDateTime(d, QTime(12, 0, 59))), 0);
  // Across midnight the crossings are 00:00, 00:01 and 00:02.
  EXPECT_EQ(LimitesDeMinuto(QDateTime(d, QTime(23, 59, 30)), QDateTime(d.addDays(1), QTime(0, 2, 0))), 3);
}

TEST_F(AutoajusteTest, SwitchingOffRestoresTheUsersValuesAtOnce) {
  rig.s->panel.Mover(kMovimiento, 30);
  rig.s->panel.Mover(kColor, 20);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  EXPECT_EQ(rig.s->autoajuste.CmdAutoAjuste.BackColor, Rgb(255, 128, 128));
  for (int i = 0; i < 4; ++i) FrameCambiante(60);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  EXPECT_FALSE(rig.s->autoajuste.Activo());
  EXPECT_EQ(rig.s->autoajuste.CmdAutoAjuste.BackColor, Rgb(255, 255, 128));
  EXPECT_EQ(M(), 30);
  EXPECT_EQ(C(), 20);
  // LblSensor[1] again shows M + 50, here 30 + 50.
  EXPECT_EQ(rig.s->panel.LblSensor[1].Caption, "80%");
}

TEST_F(AutoajusteTest, SwitchingOnStopsTrackingFirst) {
  rig.botones[15].Appearance = 1;
  rig.s->autoajuste.CmdAutoAjuste_Click();
  // Tracking is switched off by pressing its own button, logged as click 15.
  EXPECT_EQ(rig.clicks, std::vector<int>{15});
  EXPECT_EQ(rig.botones[15].Appearance, 0);
  EXPECT_TRUE(rig.s->autoajuste.Activo());
  // The current similarity becomes the first previous value, and the change clock starts now.
  EXPECT_EQ(rig.s->autoajuste.SimilitudAnterior, 80);
  EXPECT_EQ(rig.s->autoajuste.UltimoCambio, rig.clock.Now());
}

TEST_F(AutoajusteTest, BeforeStartUpHasCompletedItOnlyBeeps) {
  // With a negative start state, switching on only beeps and plays no voice clip.
  rig.estadoInicio = -1;
  rig.s->autoajuste.CmdAutoAjuste_Click();
  EXPECT_EQ(rig.fakes.beeper.beeps, 1);
  EXPECT_FALSE(rig.s->autoajuste.Activo());
  EXPECT_TRUE(rig.sonidos.empty());
}

TEST_F(AutoajusteTest, VoiceClipsAnnounceTheSwitch) {
  const std::pair<double, const char*> encender[] = {
      {0.0, "/voz/OLMiX-1"}, {0.5, "/voz/OLMiX-2"}, {0.99, "/voz/OLMiX-3"}};
  const std::pair<double, const char*> apagar[] = {{0.2, "/voz/OLMiX-4"}, {0.7, "/voz/OLMiX-5"}, {0.4, "/voz/OLMiX-4"}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The first random number picks the clip for switching on and the second the clip for
    // switching off. On draws 0.0, 0.5 and 0.99 give clips 1, 2 and 3. Off draws 0.2 and 0.4 both
    // give clip 4, and 0.7 gives 5.
    rig.aleatorios = {encender[i].first, apagar[i].first};
    rig.sonidos.clear();
    rig.s->autoajuste.CmdAutoAjuste_Click();
    // Each round switches on then off, so every round starts from off.
    rig.s->autoajuste.CmdAutoAjuste_Click();
    EXPECT_EQ(rig.sonidos, (std::vector<QString>{encender[i].second, apagar[i].second})) << i;
  }
}

TEST_F(AutoajusteTest, HelpTextFollowsTheButtonColour) {
  rig.s->autoajuste.CmdAutoAjuste_MouseMove(rig.lblAyuda);
  EXPECT_EQ(rig.lblAyuda.Caption, "Activar Autoajuste de Sensores");
  EXPECT_EQ(rig.lblAyuda.ForeColor, 255u);
  rig.s->autoajuste.CmdAutoAjuste_Click();
  rig.s->autoajuste.CmdAutoAjuste_MouseMove(rig.lblAyuda);
  EXPECT_EQ(rig.lblAyuda.Caption, "Desactivar Autoajuste de Sensores");
}

TEST_F(AutoajusteTest, TrackingStopsItWithoutTouchingTheSliders) {
  rig.s->autoajuste.CmdAutoAjuste_Click();
  for (int i = 0; i < 3; ++i) FrameCambiante(70);
  const int m = M();
  // Pressing tracking turns auto-adjust off but, unlike its own button, leaves the adjusted slider
  // values in place.
  rig.PulsarBoton(15);
  EXPECT_FALSE(rig.s->autoajuste.Activo());
  EXPECT_EQ(rig.s->autoajuste.CmdAutoAjuste.BackColor, 0x80FFFFu);
  EXPECT_EQ(M(), m);
}

}  // namespace
}  // namespace miravela::test
