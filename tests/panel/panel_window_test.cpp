// The control panel inside the real main-window model: keys reaching the actions of
// other parts, suspending a camera that watches a moving scene, the two window
// heights with the frame loop's figures, and their restore from the sensors file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include "app/form1.h"
#include "base/fake_clock.h"
#include "base/folders.h"
#include "base/registro_ajustes.h"
#include "panel/codigo_tecla.h"
#include "support/fakes.h"

namespace miravela {
namespace {

// Function-key codes run in sequence from kTeclaF1, so F9 is eight past it.
constexpr int kF1 = kTeclaF1, kF9 = kTeclaF1 + 8, kF12 = kTeclaF12;

// A camera over a dark room that a bright figure crosses back and forth, one side of
// the picture to the other on every frame: each frame is an intruder, not a change of light.
class MovingCamera : public test::FakeCamera {
 public:
  MovingCamera() { frame = QImage(64, 48, QImage::Format_RGB32); }
  QImage Snap() override {
    // Gives no picture until the fake camera's started flag is set.
    if (!started) return {};
    frame.fill(QColor(40, 40, 40));
    // Flipping sides on each call puts the 20 by 24 figure at x 4 on one frame and x 40 on the
    // next. The two places do not overlap, so every pair of consecutive frames differs in two
    // separate regions.
    left_ = !left_;
    QPainter(&frame).fillRect(left_ ? 4 : 40, 12, 20, 24, QColor(230, 200, 160));
    return frame;
  }

 private:
  bool left_ = false;
};

class PanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own temporary folder, which holds the program folder and also serves as
    // the desktop path.
    root = dir.path() + "/Miravela";
    QDir().mkpath(root);
    fakes.desktop.path = dir.path();
  }

  // Builds the window on the fixture's clock, camera and fakes, loads it, and from then on counts
  // every photograph the recorder reports saved. The camera belongs to the fixture, so its started
  // flag carries over from one Start to the next.
  std::unique_ptr<Form1> Start() {
    auto form = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                                  .services = fakes.services(),
                                                  .programa = ProgramFolder{"1", root},
                                                  .camara = camera,
                                                  .pantalla = grabber});
    form->Form_Load();
    form->grabador().Guardada.Subscribe([this](const FotoGuardada&) { ++photos; });
    return form;
  }
  void Close(std::unique_ptr<Form1> form) {
    // The closing question is answered Si before it is asked. Form_QueryUnload must return false
    // with that answer queued, and then Form_Unload runs.
    fakes.messages.answers = {RespuestaMensaje::Si};
    ASSERT_FALSE(form->Form_QueryUnload());
    form->Form_Unload();
  }
  // Photographs saved while `ms` of program time pass.
  int PhotosDuring(qint64 ms) {
    // Advancing the fake clock is what drives the timers, so the photographs saved meanwhile are
    // the difference in the count.
    const int before = photos;
    clock.Advance(ms);
    return photos - before;
  }

  QTemporaryDir dir;
  QString root;
  FakeClock clock;
  test::FakeServices fakes;
  MovingCamera camera;
  test::FakeScreen grabber;
  int photos = 0;
};

// Each key on a freshly started window, the camera connected or not, pressed `times`
// times, and what it must have done.
TEST_F(PanelWindow, KeysActThroughTheButtonsOfTheWindow) {
  struct Case {
    const char* what;
    bool connected;
    int key, mask, times;
    bool shortcut;
    std::function<bool(Form1&)> done;
  };
  const QString images = root + QString::fromUtf8("/Imágenes/C1");
  // F9 pressed twice with Ctrl still toggles the camera. Shift+Ctrl+A and a plain A return false
  // and start nothing. Shift+N and Shift+S only beep when no camera is connected.
  const Case cases[] = {
      {"F9 connects", false, kF9, 0, 1, true,
       [](Form1& f) { return f.Botones.Pulsado(kBotonCamara) && f.TmrReloj.Enabled(); }},
      {"F9 twice disconnects", false, kF9, kCtrl, 2, true, [](Form1& f) { return !f.Botones.Pulsado(kBotonCamara); }},
      {"F12 arms", false, kF12, 0, 1, true, [](Form1& f) { return f.AlarmaArmada(); }},
      {"F12 twice disarms", false, kF12, 0, 2, true,
       [](Form1& f) { return !f.AlarmaArmada() && f.Botones.PctBoton[kBotonActivarAlarma].Visible; }},
      {"Shift+A starts auto-adjust", false, 'A', kShift, 1, true,
       [](Form1& f) { return f.sensores().autoajuste.Activo(); }},
      {"Shift+Ctrl+A does nothing", false, 'A', kShift + kCtrl, 1, false,
       [](Form1& f) { return !f.sensores().autoajuste.Activo(); }},
      {"A alone does nothing", false, 'A', 0, 1, false, [](Form1& f) { return !f.sensores().autoajuste.Activo(); }},
      {"Shift+N without a camera only beeps", false, 'N', kShift, 1, true,
       [this](Form1& f) { return fakes.beeper.beeps == 1 && !f.sensores().noche.Activa(); }},
      {"Shift+N switches night vision on", true, 'N', kShift, 1, true,
       [](Form1& f) { return f.sensores().noche.Activa(); }},
      {"Shift+S suspends", true, 'S', kShift, 1, true,
       [](Form1& f) { return f.suspension().Posicion() == 1 && !f.TmrReloj.Enabled(); }},
      {"Shift+R reduces the window", false, 'R', kShift, 1, true,
       [](Form1& f) { return f.Height == ModoVentana::kAlturaReducida && !f.ventana().Expandida(); }},
      {"Shift+S while disconnected only beeps", false, 'S', kShift, 1, true,
       [this](Form1& f) { return fakes.beeper.beeps == 1 && f.suspension().Posicion() == 0; }},
      {"Shift+I opens the images folder", false, 'I', kShift, 1, true,
       [&](Form1&) { return fakes.launcher.opened == QStringList{images} && fakes.window.minimized == 1; }},
      {"Shift+U without a photograph opens the images folder and beeps", false, 'U', kShift, 1, true,
       [&](Form1&) { return fakes.launcher.opened == QStringList{images} && fakes.beeper.beeps == 1; }},
      {"F1 opens the read-me", false, kF1, 0, 1, true,
       [this](Form1&) {
         return fakes.launcher.opened == QStringList{root + QString::fromUtf8("/Miravela Léame.TXT")};
       }},
      {"Ctrl+Alt+C opens the configuration", false, 'C', kCtrl + kAlt, 1, true,
       [this](Form1&) { return fakes.launcher.opened == QStringList{root + "/Recursos/Miravela.INI"}; }},
      {"Shift+Q is no shortcut", false, 'Q', kShift, 1, false,
       [this](Form1&) { return fakes.launcher.opened.isEmpty(); }},
  };
  // The fixture's fakes and camera serve every case, so their counters and the camera's flag are
  // reset before each fresh window.
  for (const Case& c : cases) {
    fakes.beeper.beeps = 0;
    fakes.launcher.opened.clear();
    fakes.window.minimized = 0;
    camera.started = false;
    auto form = Start();
    if (c.connected) form->Botones.PctBoton_Click(kBotonCamara);
    // Form_KeyDown's result says whether the key was taken as a shortcut, and every press of a
    // repeated key must give the same answer.
    for (int i = 0; i < c.times; ++i) EXPECT_EQ(form->Form_KeyDown(c.key, c.mask), c.shortcut) << c.what;
    EXPECT_TRUE(c.done(*form)) << c.what;
  }
}

// F9 is still a shortcut, so the call returns true. With the camera button disabled, though, it
// neither presses the button nor starts the camera.
TEST_F(PanelWindow, F9DoesNothingWhileButtonZeroIsDisabled) {
  auto form = Start();
  form->Botones.PctBoton[kBotonCamara].Enabled = false;
  EXPECT_TRUE(form->Form_KeyDown(kF9, 0));
  EXPECT_FALSE(form->Botones.Pulsado(kBotonCamara));
  EXPECT_FALSE(camera.Started());
}

// After connecting, 4900 ms pass without a photograph. Shift+S then stops the frame timer and
// starts a two-minute countdown: 60 s leave 00:01:00, and another 59 s leave 00:00:01. The last
// second ends the countdown, and a further 4900 ms of grace pass before photographs come again.
TEST_F(PanelWindow, SuspendingStopsThePhotographsOfAMovingSceneUntilTheCountdownEnds) {
  auto form = Start();
  form->Form_KeyDown(kF9, 0);
  EXPECT_EQ(PhotosDuring(4900), 0) << "the grace period after connecting";
  EXPECT_GT(PhotosDuring(3000), 0) << "the moving scene raises alarms";

  form->Form_KeyDown('S', kShift);
  const Suspension& s = form->suspension();
  EXPECT_FALSE(form->TmrReloj.Enabled());
  EXPECT_TRUE(form->pictures.Picture3.Visible);
  EXPECT_EQ(s.LblFondo3.Caption, "00:02:00");
  EXPECT_TRUE(s.LblFondo3.Visible);
  EXPECT_EQ(PhotosDuring(60 * 1000), 0);
  EXPECT_EQ(s.LblFondo3.Caption, "00:01:00");
  EXPECT_EQ(PhotosDuring(59 * 1000), 0);
  EXPECT_EQ(s.LblFondo3.Caption, "00:00:01");

  EXPECT_EQ(PhotosDuring(1000 + 4900), 0) << "the countdown ends with the grace period";
  EXPECT_FALSE(s.LblFondo3.Visible);
  EXPECT_FALSE(form->pictures.Picture3.Visible);
  EXPECT_EQ(s.Posicion(), 0);
  EXPECT_GT(PhotosDuring(3000), 0) << "watching again";
}

// Configuring the camera and choosing the cloud folder stop watching and start it again,
// unless a suspension holds it stopped.
TEST_F(PanelWindow, ButtonsThatRestartWatchingLeaveASuspensionAlone) {
  // Each button is clicked during the countdown. The timer stays off and the cover picture stays
  // shown until the 120 s run out and the grace period passes; only then is the timer on again.
  for (int button : {kBotonConfigurarCamara, kBotonNube}) {
    auto form = Start();
    camera.started = false;
    form->Form_KeyDown(kF9, 0);
    form->Form_KeyDown('S', kShift);
    form->Botones.PctBoton_Click(button);
    EXPECT_FALSE(form->TmrReloj.Enabled()) << button;
    EXPECT_TRUE(form->pictures.Picture3.Visible) << button;
    EXPECT_EQ(PhotosDuring(119 * 1000), 0) << button;
    EXPECT_EQ(PhotosDuring(1000 + 4900), 0) << button;
    EXPECT_TRUE(form->TmrReloj.Enabled()) << "the countdown's end starts watching: " << button;
    EXPECT_FALSE(form->pictures.Picture3.Visible) << button;
  }
}

// Two presses of Shift+S and then 42 s leave 00:04:18, so the countdown had started at five
// minutes. F9 ends both watching and the countdown, and ten minutes later the timer is still off
// and the cover still shown.
TEST_F(PanelWindow, DisconnectingCancelsASuspensionForGood) {
  auto form = Start();
  form->Form_KeyDown(kF9, 0);
  for (int i = 0; i < 2; ++i) form->Form_KeyDown('S', kShift);
  clock.Advance(42 * 1000);
  const Suspension& s = form->suspension();
  EXPECT_EQ(s.LblFondo3.Caption, "00:04:18");

  form->Form_KeyDown(kF9, 0);  // the suspension counts as watching: F9 disconnects
  EXPECT_FALSE(form->Botones.Pulsado(kBotonCamara));
  EXPECT_FALSE(camera.Started());
  EXPECT_FALSE(form->TmrSuspender.Enabled());
  EXPECT_FALSE(s.LblFondo3.Visible);
  EXPECT_EQ(s.Posicion(), 0);
  EXPECT_EQ(s.CmdSuspender.BackColor, kColorReposo);
  EXPECT_EQ(PhotosDuring(10 * 60 * 1000), 0);
  EXPECT_FALSE(form->TmrReloj.Enabled()) << "a cancelled countdown never restarts watching";
  EXPECT_TRUE(form->pictures.Picture3.Visible);
}

// Shift+U opens the recorder's last photograph and Shift+D opens its folder. There is no beep now
// that a photograph exists.
TEST_F(PanelWindow, LastPhotographAndDayFolderFollowTheRecorder) {
  auto form = Start();
  form->Form_KeyDown(kF9, 0);
  ASSERT_GT(PhotosDuring(8000), 0);
  const QString last = form->grabador().UltimaFoto;
  ASSERT_TRUE(Existe(last));
  form->Form_KeyDown('U', kShift);
  form->Form_KeyDown('D', kShift);
  EXPECT_EQ(fakes.launcher.opened, QStringList({last, QFileInfo(last).path()}));
  EXPECT_EQ(fakes.beeper.beeps, 0);
}

// In expanded mode the figures appear in TxtSensor and the title stays TituloBase. In reduced mode
// the box is hidden and the figures move into the title after "Miravela  ". Back in expanded mode
// the title returns to TituloBase, and the box is filled again on the next 500 ms.
TEST_F(PanelWindow, WindowModesMoveTheFiguresBetweenTheBoxAndTheTitle) {
  auto form = Start();
  EXPECT_TRUE(form->ventana().Expandida()) << "expanded is the default";
  EXPECT_EQ(form->Height, ModoVentana::kAlturaExpandida);
  EXPECT_TRUE(form->TxtSensor.Visible);
  const QString resting = form->TxtSensor.Caption;
  EXPECT_FALSE(resting.isEmpty());

  form->Form_KeyDown(kF9, 0);
  clock.Advance(600);
  EXPECT_TRUE(form->TxtSensor.Caption.startsWith("[ MIN ")) << form->TxtSensor.Caption.toStdString();
  EXPECT_EQ(form->Caption, form->TituloBase);

  form->Form_KeyDown('R', kShift);
  EXPECT_EQ(form->Height, ModoVentana::kAlturaReducida);
  EXPECT_FALSE(form->sensores().panel.FraSensor.Visible);
  EXPECT_FALSE(form->TxtSensor.Visible);
  clock.Advance(500);
  EXPECT_TRUE(form->Caption.startsWith("Miravela  [ MIN ")) << form->Caption.toStdString();

  form->Form_KeyDown('R', kShift);
  EXPECT_EQ(form->Height, ModoVentana::kAlturaExpandida);
  EXPECT_TRUE(form->sensores().panel.FraSensor.Visible);
  // Clearing first shows that the box is written anew and not left over from before.
  form->TxtSensor.Caption.clear();
  clock.Advance(500);
  EXPECT_EQ(form->Caption, form->TituloBase);
  EXPECT_TRUE(form->TxtSensor.Caption.startsWith("[ MIN "));

  form->Form_KeyDown(kF9, 0);
  EXPECT_EQ(form->TxtSensor.Caption, resting) << "disconnecting puts the resting read-out back";
}

// Record 1 of Miravela.SNR keeps the mode, 1 for reduced and 0 for expanded. It is written on
// closing and read on the next Start, which then shows "+" on CmdVentana and the reduced height.
TEST_F(PanelWindow, ReducedModeComesBackFromTheSensorsFile) {
  auto first = Start();
  first->Form_KeyDown('R', kShift);
  Close(std::move(first));
  const auto snr = LeerRegistros(root + "/Recursos/Miravela.SNR", 3);
  ASSERT_TRUE(snr.has_value());
  EXPECT_EQ((*snr)[1].Campo1.ComoNumero(), 1);

  auto again = Start();
  EXPECT_FALSE(again->ventana().Expandida());
  EXPECT_EQ(again->ventana().CmdVentana.Caption, "+");
  EXPECT_EQ(again->Height, ModoVentana::kAlturaReducida);
  EXPECT_FALSE(again->sensores().panel.FraSensor.Visible);
  again->Form_KeyDown('R', kShift);
  Close(std::move(again));
  EXPECT_EQ(LeerRegistros(root + "/Recursos/Miravela.SNR", 3)->at(1).Campo1.ComoNumero(), 0);
  EXPECT_TRUE(Start()->ventana().Expandida());
}

// EsconderBotones hides the zone overlay. Pointing at the zone button shows cell 20 again in the
// zone's look, while cell 21, never clicked, does not take that look.
TEST_F(PanelWindow, PointingAtTheZoneButtonShowsThePaintedCells) {
  auto form = Start();
  form->Form_KeyDown(kF9, 0);
  form->Botones.PctBoton_Click(kBotonZona);
  form->zona().LblCelda_Click(20);
  form->Botones.EsconderBotones();
  EXPECT_FALSE(form->zona().ShpCelda(20).Visible) << "the overlay hides with the highlight";
  form->Botones.PctBoton_MouseMove(kBotonZona);
  EXPECT_TRUE(form->zona().ShpCelda(20).Visible);
  EXPECT_TRUE(form->zona().ShpCelda(20).EnZona());
  EXPECT_FALSE(form->zona().ShpCelda(21).EnZona()) << "only the zone's own cells take the zone's look";
}

// Each help link opens its page under Recursos/Ayuda, which must exist on disk after Start, and
// each opening minimizes the window once.
TEST_F(PanelWindow, HelpLinksOpenThePagesWrittenBesideTheProgram) {
  auto form = Start();
  form->ventana().LblAyuda_Click();
  form->ventana().LblAyudaCam_Click();
  const QStringList pages = {root + "/Recursos/Ayuda/index.html", root + "/Recursos/Ayuda/guia.html"};
  EXPECT_EQ(fakes.launcher.opened, pages);
  for (const QString& page : pages) EXPECT_TRUE(Existe(page)) << page.toStdString();
  EXPECT_EQ(fakes.window.minimized, 2);
}

// TeclaDeQt keeps the modifier mask but gives key 0 for auto-repeats and for keys with no code,
// such as F13 and Escape. The keypad modifier is dropped, and Meta becomes kMeta.
TEST(KeyCodes, FromTheToolkitsKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool repeat;
    TeclaPulsada expected;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::ShiftModifier, false, {'A', kShift}},
      {Qt::Key_Z, Qt::NoModifier, false, {'Z', 0}},
      {Qt::Key_7, Qt::NoModifier, false, {'7', 0}},
      {Qt::Key_F1, Qt::NoModifier, false, {kTeclaF1, 0}},
      {Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier, false, {kTeclaF12, kShift + kCtrl}},
      {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false, {'C', kCtrl + kAlt}},
      {Qt::Key_S, Qt::ShiftModifier | Qt::MetaModifier, false, {'S', kShift + kMeta}},
      {Qt::Key_S, Qt::ShiftModifier | Qt::KeypadModifier, false, {'S', kShift}},
      {Qt::Key_S, Qt::ShiftModifier, true, {0, kShift}},  // held down: only the first press counts
      {Qt::Key_F12, Qt::NoModifier, true, {0, 0}},
      {Qt::Key_F13, Qt::NoModifier, false, {0, 0}},
      {Qt::Key_Escape, Qt::ShiftModifier, false, {0, kShift}},
  };
  for (const Case& c : cases) EXPECT_EQ(TeclaDeQt(c.key, c.modifiers, c.repeat), c.expected) << "key " << c.key;
  // Holding the logo key makes no shortcut of Shift+S.
  EXPECT_EQ(BuscarAtajo('S', kShift + kMeta).atajo, Atajo::Ninguno);
}

}  // namespace
}  // namespace miravela
