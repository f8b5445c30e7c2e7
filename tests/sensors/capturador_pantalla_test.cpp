/*
 * Tests the screen capturer, which replaces the camera with a copy of the desktop area inside a
 * movable frame. CmdScan_Click toggles it. On start it reads place and zoom from Miravela.PES,
 * presses the camera button so the frame loop reads the desktop, and shows the frame. On stop it
 * disconnects, hides the frame and writes two records with place and zoom back to Miravela.PES.
 * Snap asks the fake grabber for a rectangle around the frame's interior, and the frame buffer
 * keeps its interior part.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/registro_ajustes.h"
#include "support/sensors_rig.h"

namespace miravela::test {
namespace {

// The capturer's own settings, kept apart from Miravela.SNR.
QString Pes(const SensorsRig& rig) { return rig.Recursos() + "/Miravela.PES"; }

TEST(CapturadorPantalla, StartingWithTheCameraConnectedMovesTheLoopToTheDesktop) {
  SensorsRig rig;
  // The camera is connected first, so starting the capturer has to disconnect it and connect it
  // again.
  rig.PulsarBoton(0);
  rig.clicks.clear();
  rig.s->escaner.CmdScan_Click();
  EXPECT_TRUE(rig.s->escaner.Activo());
  EXPECT_EQ(rig.s->escaner.CmdScan.Tag, "1");
  EXPECT_EQ(rig.s->escaner.CmdScan.BackColor, Rgb(255, 128, 128));
  EXPECT_EQ(rig.clicks, (std::vector<int>{0, 0}));  // disconnect, then connect on the desktop
  EXPECT_TRUE(rig.tmrReloj.Enabled());
  // The camera button stays disabled while the capturer runs.
  EXPECT_FALSE(rig.botones[0].Enabled);
  EXPECT_TRUE(rig.s->panel.HsbSensor[kResolucion].Visible);
  EXPECT_TRUE(rig.s->panel.LblSensor[9].Visible);
  EXPECT_TRUE(rig.s->marco.Visible);
  // The default resolution gives a 644 by 484 picture.
  EXPECT_EQ(rig.picture4.WidthPixels(), 644);
  EXPECT_EQ(rig.picture4.HeightPixels(), 484);
  EXPECT_EQ(rig.escondidos, 1);

  rig.clicks.clear();
  rig.s->escaner.CmdScan_Click();
  EXPECT_FALSE(rig.s->escaner.Activo());
  EXPECT_EQ(rig.s->escaner.CmdScan.BackColor, Rgb(255, 255, 128));
  // Stopping presses button 0 only once, so the loop is disconnected and stays that way.
  EXPECT_EQ(rig.clicks, std::vector<int>{0});
  EXPECT_FALSE(rig.tmrReloj.Enabled());  // the camera stays disconnected
  EXPECT_TRUE(rig.botones[0].Enabled);
  EXPECT_FALSE(rig.s->marco.Visible);
  EXPECT_FALSE(rig.s->marco.TmrZoom.Enabled());
  EXPECT_FALSE(rig.s->panel.HsbSensor[kResolucion].Visible);
  // Stopping writes Miravela.PES: two records of 46 bytes.
  EXPECT_EQ(ReadAll(Pes(rig)).size(), 2 * 46);
  EXPECT_EQ(rig.escondidos, 2);
}

TEST(CapturadorPantalla, CopiesTheRectangleJustInsideTheFrame) {
  SensorsRig rig;
  rig.s->escaner.CmdScan_Click();
  // Mover takes twips, 15 to a pixel.
  rig.s->marco.Mover(1500, 3000);  // 100, 200 pixels
  const auto captura = rig.s->escaner.Snap();
  ASSERT_TRUE(captura);
  ASSERT_EQ(rig.grabber.pedidos.size(), 1u);
  const QRect pedido = rig.grabber.pedidos[0];
  // The request starts at the interior, 3 pixels right and kAltoBarra + 3 down from the frame's
  // corner. It is 6 pixels wider and kAltoBarra + 6 taller than the interior.
  EXPECT_EQ(pedido, QRect(103, 223, 644 + 6, 484 + kAltoBarra + 6));
  // The frame buffer keeps the top-left of the copy: exactly the pixels inside the frame.
  rig.picture4.SetPicture(*captura);
  const QRect interior = rig.s->marco.Interior().translated(100, 200);
  EXPECT_EQ(interior, QRect(103, 223, 644, 484));
  const QImage& marco = rig.picture4.Image();
  ASSERT_EQ(marco.size(), interior.size());
  // Corners and a middle point, each compared with the fake grabber's pixel at the same desktop
  // position.
  for (const QPoint& p : {QPoint(0, 0), QPoint(643, 0), QPoint(0, 483), QPoint(643, 483), QPoint(300, 200)})
    EXPECT_EQ(marco.pixel(p), FakeGrabber::Pixel(interior.x() + p.x(), interior.y() + p.y())) << p.x() << "," << p.y();
}

struct CasoPes {
  // ancho goes into Campo4 of both records. left and top go into record 1, and the zoom width and
  // height in twips go into record 2.
  int ancho, left, top, w4, h4;
  int resolucion;
  QPoint posicion;
  QSize picture4;  // pixels
};

TEST(CapturadorPantalla, RestoresPlaceAndZoomFromPes) {
  // Width 1284 selects resolution 3, 644 selects 2 and 324 selects 1, and 15000 by 9000 twips is
  // 1000 by 600 pixels. A left past the screen or below zero resets both coordinates to 0. A zoom
  // with a zero side falls back to the resolution's own 324 by 244 picture. A top of 1080 × 15 is
  // kept.
  const CasoPes casos[] = {
      {1284, 1500, 3000, 15000, 9000, 3, {1500, 3000}, {1000, 600}},
      {644, 1920 * 15 + 1, 0, 0, 0, 2, {0, 0}, {644, 484}},            // left beyond the screen
      {324, -15, 300, 3000, 0, 1, {0, 0}, {324, 244}},                 // negative left; a zero size
      {999, 0, 1080 * 15, 4500, 3000, 2, {0, 1080 * 15}, {300, 200}},  // unknown width: resolution stays
  };
  for (const auto& c : casos) {
    SensorsRig rig;
    RegistroAjustes r1, r2;
    r1.Campo4 = r2.Campo4 = c.ancho;
    r1.Campo5 = c.left;
    r1.Campo6 = c.top;
    r2.Campo5 = c.w4;
    r2.Campo6 = c.h4;
    ASSERT_TRUE(EscribirRegistros(Pes(rig), {r1, r2}));
    // Starting reads the records just written.
    rig.s->escaner.CmdScan_Click();
    EXPECT_EQ(rig.s->panel.Valor(kResolucion), c.resolucion) << c.ancho;
    EXPECT_EQ(QPoint(rig.s->marco.Left, rig.s->marco.Top), c.posicion) << c.left;
    EXPECT_EQ(QSize(rig.picture4.WidthPixels(), rig.picture4.HeightPixels()), c.picture4) << c.w4;
  }
}

TEST(CapturadorPantalla, AStoredZoomNoBufferCanHoldIsIgnoredAndEveryZoomReadsBackAsWritten) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Twips are rounded to pixels, so 100 by 80 gives 7 by 5 (6.67 and 5.33). A side that rounds to
  // no pixel, or one past the limit, such as 4 × 1924 + 1 pixels, makes the whole zoom fall back
  // to 644 by 484.
  const struct {
    int w4, h4;  // twips
    QSize picture4;
  } casos[] = {
      {100, 80, {7, 5}},                       // not whole pixels
      {1, 1, {644, 484}},                      // rounds to no pixel
      {7, 3000, {644, 484}},                   // no pixel on one side only
      {4 * 1924 * 15 + 15, 3000, {644, 484}},  // beyond four times the largest capture
      {3000, 4 * 1084 * 15 + 15, {644, 484}},
      {kMax, kMax, {644, 484}},
  };
  for (const auto& c : casos) {
    SensorsRig rig;
    RegistroAjustes r1, r2;
    r1.Campo4 = r2.Campo4 = 644;
    r2.Campo5 = c.w4;
    r2.Campo6 = c.h4;
    ASSERT_TRUE(EscribirRegistros(Pes(rig), {r1, r2}));
    rig.s->escaner.CmdScan_Click();
    EXPECT_EQ(QSize(rig.picture4.WidthPixels(), rig.picture4.HeightPixels()), c.picture4) << c.w4 << "x" << c.h4;
    // Stopping writes what the capturer used. A second rig that starts from it and stops again
    // must show the same picture and write the same bytes.
    rig.s->escaner.CmdScan_Click();
    const QByteArray escrito = ReadAll(Pes(rig));

    SensorsRig otra(rig.Recursos());
    otra.s->escaner.CmdScan_Click();
    EXPECT_EQ(QSize(otra.picture4.WidthPixels(), otra.picture4.HeightPixels()), c.picture4) << c.w4 << "x" << c.h4;
    otra.s->escaner.CmdScan_Click();
    EXPECT_EQ(ReadAll(Pes(otra)), escrito) << c.w4 << "x" << c.h4;
  }
}

TEST(CapturadorPantalla, StoppingWritesPlaceAndZoomThatTheNextStartRestores) {
  SensorsRig rig;
  rig.s->escaner.CmdScan_Click();
  // The dragged place, in twips, is what stopping saves in record 1.
  rig.s->marco.Movida(4500, 6000);  // the user dragged the frame
  // The zoom button changes the picture size, which is then saved in twips.
  rig.s->marco.CmdZoom_Click(0);
  const QSize zoom(rig.picture4.WidthPixels(), rig.picture4.HeightPixels());
  rig.s->escaner.CmdScan_Click();
  const auto r = LeerRegistros(Pes(rig), 2);
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)[0].Campo4, 644);
  EXPECT_EQ((*r)[0].Campo5, 4500);
  EXPECT_EQ((*r)[0].Campo6, 6000);
  EXPECT_EQ((*r)[1].Campo4, 644);
  // The zoom is stored as pixels × 15.
  EXPECT_EQ((*r)[1].Campo5, zoom.width() * 15);
  EXPECT_EQ((*r)[1].Campo6, zoom.height() * 15);

  SensorsRig otra(rig.Recursos());
  otra.s->escaner.CmdScan_Click();
  EXPECT_EQ(otra.s->marco.Left, 4500);
  EXPECT_EQ(QSize(otra.picture4.WidthPixels(), otra.picture4.HeightPixels()), zoom);
}

TEST(CapturadorPantalla, ADesktopThatCannotBeReadSaysSoAndStartsNothing) {
  SensorsRig rig;
  // With the grabber unreadable, starting shows one message and changes nothing else.
  rig.grabber.legible = false;
  rig.s->escaner.CmdScan_Click();
  ASSERT_EQ(rig.fakes.messages.shown.size(), 1u);
  EXPECT_EQ(rig.fakes.messages.shown[0].title, "Miravela - Capturador de Pantalla");
  EXPECT_TRUE(rig.fakes.messages.shown[0].text.contains("Wayland"));
  EXPECT_FALSE(rig.s->escaner.Activo());
  EXPECT_TRUE(rig.clicks.empty());
  EXPECT_FALSE(rig.s->marco.Visible);
  EXPECT_TRUE(rig.botones[0].Enabled);
}

TEST(CapturadorPantalla, ShutDownStopsItButKeepsItRecordedAsRunning) {
  SensorsRig rig;
  rig.s->ApagarEscaner();  // not running: nothing
  EXPECT_TRUE(rig.clicks.empty());
  rig.s->escaner.CmdScan_Click();
  // Shutting down stops the loop and hides the frame but leaves Tag at "1", so the saved settings
  // still record the capturer as running.
  rig.s->ApagarEscaner();
  EXPECT_FALSE(rig.s->marco.Visible);
  EXPECT_FALSE(rig.tmrReloj.Enabled());
  EXPECT_TRUE(rig.botones[0].Enabled);
  EXPECT_EQ(rig.s->escaner.CmdScan.Tag, "1");
  rig.s->GuardarSensores();
  // Record 2's Campo3 carries the capturer's running flag.
  EXPECT_TRUE((*LeerRegistros(rig.Recursos() + "/Miravela.SNR", 3))[1].Campo3);

  SensorsRig despues(rig.Recursos());
  despues.s->CargarSensores();
  // Loading therefore starts the capturer again.
  EXPECT_TRUE(despues.s->escaner.Activo());
  EXPECT_TRUE(despues.s->marco.Visible);
}

TEST(CapturadorPantalla, ChangingTheResolutionWhileRunningResizesTheFrame) {
  SensorsRig rig;
  rig.s->escaner.CmdScan_Click();
  // The zoom timer is stopped first, to show that changing the resolution starts it again.
  rig.s->marco.TmrZoom.SetEnabled(false);
  rig.s->panel.Mover(kResolucion, 1);
  // Resolution 1 gives a 324 by 244 interior, and the frame is 330 wide: 6 more, matching the
  // border Snap adds around the interior.
  EXPECT_EQ(rig.s->marco.Interior().size(), QSize(324, 244));
  EXPECT_EQ(rig.s->marco.AnchoPx(), 330);
  EXPECT_TRUE(rig.s->marco.Visible);
  EXPECT_TRUE(rig.s->marco.TmrZoom.Enabled());
  // A hand-set caption shows when the timer resets it.
  rig.s->marco.CmdZoom[0].Caption = "+7";
  rig.clock.Advance(499);
  EXPECT_EQ(rig.s->marco.CmdZoom[0].Caption, "+7");
  // 500 ms after the change the zoom caption returns to "+1" and the timer stops. At 499 ms
  // nothing has happened yet.
  rig.clock.Advance(1);
  EXPECT_EQ(rig.s->marco.CmdZoom[0].Caption, "+1");
  EXPECT_FALSE(rig.s->marco.TmrZoom.Enabled());
}

TEST(CapturadorPantalla, HelpTextFollowsTheButtonColour) {
  SensorsRig rig;
  rig.s->escaner.CmdScan_MouseMove(rig.lblAyuda);
  EXPECT_EQ(rig.lblAyuda.Caption, "Activar Capturador de Pantalla");
  rig.s->escaner.CmdScan_Click();
  rig.s->escaner.CmdScan_MouseMove(rig.lblAyuda);
  EXPECT_EQ(rig.lblAyuda.Caption, "Desactivar Capturador de Pantalla");
}

}  // namespace
}  // namespace miravela::test
