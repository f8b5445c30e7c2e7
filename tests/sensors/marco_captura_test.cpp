/*
 * Tests the capture frame's shape and zoom. RegionTransparente builds a window region from control
 * rectangles by exclusive-or. MarcoCaptura sizes itself around a capture hole of the scanner size,
 * and its "+" (CmdZoom[0]) and "-" (CmdZoom[1]) buttons step a zoom level from 1 to 10. The level
 * shows as the "+" caption, and its effect shows as the pixel size of the rig's frame buffer
 * picture4. Each zoom test first sets a resolution through the panel slider and advances the fake
 * clock 500 ms before it clicks.
 */
#include <gtest/gtest.h>

#include "support/sensors_rig.h"

namespace miravela::test {
namespace {

using Tipo = ElementoRegion::Tipo;

TEST(RegionTransparente, CombinesControlsByExclusiveOr) {
  // A transparent rectangle shape leaves its 1-pixel outline only.
  const QRegion marco = RegionTransparente({{Tipo::Forma, QRect(10, 10, 20, 10), 0, true}});
  // The rectangle spans x 10..29 and y 10..19, so (10,10) and (29,19) are opposite outline
  // corners, while (11,11) is the first pixel inside it.
  EXPECT_TRUE(marco.contains(QPoint(10, 10)));
  EXPECT_TRUE(marco.contains(QPoint(29, 19)));
  EXPECT_FALSE(marco.contains(QPoint(11, 11)));
  EXPECT_FALSE(marco.contains(QPoint(20, 15)));
  EXPECT_EQ(marco.boundingRect(), QRect(10, 10, 20, 10));

  // An opaque shape is whole; a square shape is the centred square of the smaller side.
  EXPECT_EQ(RegionTransparente({{Tipo::Forma, QRect(0, 0, 20, 10), 0, false}}), QRegion(0, 0, 20, 10));
  // The smaller side is 10, so the square is 10 wide and starts at x = (20 - 10) / 2 = 5.
  EXPECT_EQ(RegionTransparente({{Tipo::Forma, QRect(0, 0, 20, 10), 1, false}}), QRegion(5, 0, 10, 10));

  // Overlapping controls cancel where they overlap; zero-width controls and lines add nothing.
  const QRegion xor_ = RegionTransparente({{Tipo::Control, QRect(0, 0, 10, 10), 0, false},
                                           {Tipo::Control, QRect(5, 0, 10, 10), 0, false},
                                           {Tipo::Control, QRect(50, 50, 0, 10), 0, false},
                                           {Tipo::Linea, QRect(60, 60, 5, 5), 0, false}});
  // Columns 0..9 xor 5..14 leave 0..4 and 10..14; the zero-width control and the line leave no
  // piece near (50,50) or (60,60).
  EXPECT_EQ(xor_, QRegion(0, 0, 5, 10).united(QRegion(10, 0, 5, 10)));
}

TEST(MarcoCaptura, OnlyTheBarTheButtonsAndTheOutlineAreWindow) {
  SensorsRig rig;
  MarcoCaptura& m = rig.s->marco;
  m.Dimensionar(324, 244);
  // The hole sits 3 px in from the left and 3 px below the bar, so the window is 324 + 6 = 330
  // wide and kAltoBarra + 244 + 6 high.
  EXPECT_EQ(m.Interior(), QRect(3, kAltoBarra + 3, 324, 244));
  EXPECT_EQ(QSize(m.AnchoPx(), m.AltoPx()), QSize(330, kAltoBarra + 250));
  // Width() is in twips at 15 per pixel: 330 * 15 = 4950.
  EXPECT_EQ(m.Width(), 330 * 15);
  EXPECT_TRUE(m.Region.contains(QPoint(5, 5)));                   // drag bar
  EXPECT_TRUE(m.Region.contains(QPoint(329, 5)));                 // "-" button
  // The outline runs one pixel around the hole: (2, kAltoBarra+2) is up-left of its first pixel,
  // and 327 = 3 + 324 is the first column past its right side.
  EXPECT_TRUE(m.Region.contains(QPoint(2, kAltoBarra + 2)));      // outline
  EXPECT_TRUE(m.Region.contains(QPoint(327, kAltoBarra + 247)));  // outline
  EXPECT_FALSE(m.Region.contains(QPoint(3, kAltoBarra + 3)));     // the hole
  EXPECT_FALSE(m.Region.contains(QPoint(160, 140)));
  // The margin outside the outline is not part of the region either.
  EXPECT_FALSE(m.Region.contains(QPoint(0, kAltoBarra + 1)));  // outside the outline
  EXPECT_EQ(m.Region.intersected(QRegion(m.Interior())), QRegion());
}

// Starts each zoom test at resolution 1 with the clock 500 ms on, where the "+" caption reads
// "+1".
struct ZoomTest : ::testing::Test {
  void SetUp() override {
    rig.s->panel.Mover(kResolucion, 1);  // 324 x 244, base width 4860 twips
    rig.clock.Advance(500);
  }
  // Reads the frame buffer's pixel size, which is what a zoom step changes.
  QSize Tamano() const { return {rig.picture4.WidthPixels(), rig.picture4.HeightPixels()}; }
  SensorsRig rig;
};

TEST_F(ZoomTest, PlusZoomsInOneStepKeepingTheAspect) {
  MarcoCaptura& m = rig.s->marco;
  ASSERT_EQ(m.CmdZoom[0].Caption, "+1");
  // Zooming in shrinks the buffer from 324x244 to 302x228, keeping the ratio near 4:3 (1.32
  // against 1.33).
  m.CmdZoom_Click(0);
  // Every zoom click enables tmrSleep.
  EXPECT_TRUE(rig.tmrSleep.Enabled());
  // One step is the outline's height (246) in twips of the frame buffer.
  EXPECT_EQ(Tamano(), QSize(302, 228));
  EXPECT_EQ(m.CmdZoom[0].Caption, "+2");
  m.CmdZoom_Click(1);
  EXPECT_EQ(m.CmdZoom[0].Caption, "+1");
  // Zooming back out rounds, so the width may miss 324 by one pixel.
  EXPECT_NEAR(Tamano().width(), 324, 1);
}

// "-" at level 1 and "+" at level 10 keep the size and the caption, but they still enable
// tmrSleep.
TEST_F(ZoomTest, TheEndsOfTheScaleChangeNothingButStillPauseTheAlarm) {
  MarcoCaptura& m = rig.s->marco;
  m.CmdZoom_Click(1);  // "-" at level 1
  EXPECT_EQ(Tamano(), QSize(324, 244));
  EXPECT_EQ(m.CmdZoom[0].Caption, "+1");
  EXPECT_TRUE(rig.tmrSleep.Enabled());
  // The loop stops after at most 20 clicks, so a counter that never reaches "+10" fails at the
  // assertion instead of looping forever.
  for (int i = 0; i < 20 && m.CmdZoom[0].Caption != "+10"; ++i) m.CmdZoom_Click(0);
  ASSERT_EQ(m.CmdZoom[0].Caption, "+10");
  const QSize maximo = Tamano();
  // Turning the timer off first proves that the ineffective click at level 10 enabled it again.
  rig.tmrSleep.SetEnabled(false);
  m.CmdZoom_Click(0);
  EXPECT_EQ(Tamano(), maximo);
  EXPECT_TRUE(rig.tmrSleep.Enabled());
}

TEST(MarcoCaptura, EachStepInRaisesTheLevelAtEveryResolution) {
  for (int resolucion = 1; resolucion <= 4; ++resolucion) {
    SensorsRig rig;
    // Moving to another value first makes the second move a real change, so the resolution handler
    // runs even for value 1 or 2.
    rig.s->panel.Mover(kResolucion, resolucion == 2 ? 1 : 2);
    rig.s->panel.Mover(kResolucion, resolucion);
    rig.clock.Advance(500);
    ASSERT_EQ(rig.s->marco.CmdZoom[0].Caption, "+1") << resolucion;
    // Walks up from 2 to 10 and back down from 9 to 1; each click must move the level by exactly
    // one.
    for (int nivel = 2; nivel <= 10; ++nivel) {
      rig.s->marco.CmdZoom_Click(0);
      EXPECT_EQ(rig.s->marco.CmdZoom[0].Caption, "+" + QString::number(nivel)) << resolucion;
    }
    for (int nivel = 9; nivel >= 1; --nivel) {
      rig.s->marco.CmdZoom_Click(1);
      EXPECT_EQ(rig.s->marco.CmdZoom[0].Caption, "+" + QString::number(nivel)) << resolucion;
    }
  }
}

}  // namespace
}  // namespace miravela::test
