/*
 * Tests the button bar on its own, with no window behind it. A click runs only the action plugged
 * into that index, and hovering lights a button on the second move over it. The help caption
 * follows the camera state and the pressed state, the five slot labels stand in for buttons 8 to
 * 12, and hiding resets colours, help and the credit caption. Each test builds a fresh bar, so no
 * state carries from one test to the next.
 */
#include "panel/button_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace miravela {
namespace {

TEST(ButtonBar, ClickRunsThePluggedActionOnly) {
  ButtonBar bar;
  int clicks = 0;
  bar.SetAction(7, [&] { ++clicks; });
  // Index 8 has no action and 99 is far past the buttons used here; both clicks are expected to do
  // nothing, so the count stays at one.
  bar.PctBoton_Click(7);
  bar.PctBoton_Click(8);  // no action plugged in
  bar.PctBoton_Click(99);
  EXPECT_EQ(clicks, 1);
}

TEST(ButtonBar, HoverLightsOnTheSecondMoveAndMovesOn) {
  ButtonBar bar;
  // The first move over a button leaves it in the rest colour. The second move over the same
  // button lights it and writes its help.
  bar.PctBoton_MouseMove(3);
  EXPECT_EQ(bar.PctBoton[3].BackColor, kColorReposo);
  bar.PctBoton_MouseMove(3);
  EXPECT_EQ(bar.PctBoton[3].BackColor, kColorResaltado);
  EXPECT_EQ(bar.LblAyuda.Caption, "Activar Alarma");
  EXPECT_EQ(bar.LblAyuda.ForeColor, kAyudaActiva);

  // Moving to another button puts the old one back in the rest colour at once, but the new button
  // waits for its own second move.
  bar.PctBoton_MouseMove(14);  // leaving 3 clears it at once; 14 lights on the next move
  EXPECT_EQ(bar.PctBoton[3].BackColor, kColorReposo);
  EXPECT_EQ(bar.PctBoton[14].BackColor, kColorReposo);
  // Pressed, button 14 shows its other help text, the one that switches the effect off.
  bar.SetPulsado(14, true);
  bar.PctBoton_MouseMove(14);
  EXPECT_EQ(bar.LblAyuda.Caption, "Desactivar Efectos de Sonido");

  bar.EsconderBotones();
  EXPECT_EQ(bar.PctBoton[14].BackColor, kColorReposo);
  EXPECT_EQ(bar.LblAyuda.ForeColor, kAyudaReposo);
  EXPECT_EQ(bar.LblAyuda.Caption, ButtonBar::TextoAyudaReposo());
}

TEST(ButtonBar, ConnectHelpFollowsTheFrameLoop) {
  ButtonBar bar;
  bool running = false;
  bar.CamaraConectada = [&] { return running; };
  // CamaraConectada is read when the pointer moves, so the caption follows `running` without any
  // call to the bar.
  bar.PctBoton_MouseMove(0);
  EXPECT_EQ(bar.LblAyuda.Caption, QString::fromUtf8("Conectar Cámara Web"));
  running = true;
  bar.EsconderBotones();
  bar.PctBoton_MouseMove(0);
  EXPECT_EQ(bar.LblAyuda.Caption, QString::fromUtf8("Desconectar Cámara Web"));

  // Clicked under the pointer, the help follows at once; an action's own words stay.
  bar.SetAction(0, [&] { running = !running; });
  // The action flips `running` while the pointer is still over button 0, so the caption is
  // expected to show the new state straight away.
  bar.PctBoton_Click(0);
  EXPECT_EQ(bar.LblAyuda.Caption, QString::fromUtf8("Conectar Cámara Web"));
  bar.SetAction(0, [&] {
    running = !running;
    ShowHelp(bar.LblAyuda, "Conectando");
  });
  // Here the action writes its own help, and that text is kept instead of the state text.
  bar.PctBoton_Click(0);
  EXPECT_EQ(bar.LblAyuda.Caption, "Conectando");
}

TEST(ButtonBar, SlotLabelsActAsTheirCameraButtons) {
  ButtonBar bar;
  std::vector<int> clicks;
  // `i` is captured by value, so each action records its own index.
  for (int i = 8; i <= 12; ++i) bar.SetAction(i, [&clicks, i] { clicks.push_back(i); });
  for (int label = 0; label < ButtonBar::kEtiquetas; ++label) {
    // Each label's caption is "C" followed by its 1-based number, C1 to C5.
    EXPECT_EQ(bar.LblBoton[static_cast<std::size_t>(label)].Caption, QStringLiteral("C%1").arg(label + 1));
    bar.LblBoton_Click(label);
  }
  EXPECT_EQ(clicks, std::vector<int>({8, 9, 10, 11, 12}));
  bar.LblBoton_MouseMove(1);
  bar.LblBoton_MouseMove(1);
  // Label 1 lights button 9 (8 + 1), the camera button it stands for, and shows that button's
  // help.
  EXPECT_EQ(bar.PctBoton[9].BackColor, kColorResaltado);
  EXPECT_EQ(bar.LblAyuda.Caption, QString::fromUtf8("Cámara Web C2"));
}

TEST(ButtonBar, ZoneButtonShowsThePaintedCellsOnlyWhileOn) {
  ButtonBar bar;
  int shown = 0;
  bar.MostrarZona = [&] { ++shown; };
  // While button 7 is not pressed, hovering it does not call MostrarZona.
  bar.PctBoton_MouseMove(7);
  EXPECT_EQ(shown, 0);
  bar.SetPulsado(7, true);
  bar.PctBoton_MouseMove(7);
  // Moving from 7 to 6 does not call MostrarZona again, so the count stays at one.
  bar.PctBoton_MouseMove(6);
  EXPECT_EQ(shown, 1);
}

TEST(ButtonBar, HidingResetsTheListsAndTheCreditCaption) {
  ButtonBar bar;
  int hidden = 0;
  bar.AlEsconder = [&] { ++hidden; };
  // The caption is overwritten first so the test can see EsconderBotones put the credit back.
  // AlEsconder is expected to run once for each hide.
  bar.LblFondo2.Caption = "otra cosa";
  bar.EsconderBotones();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(bar.LblFondo2.Caption, ButtonBar::TextoCredito());
}

}  // namespace
}  // namespace miravela
