// The task scheduler inside the main-window model: button 5 and its dialog, the minute
// timer pressing the real buttons, the restore from SNR, and the day folders it keeps.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "app/form1.h"
#include "base/fake_clock.h"
#include "base/folders.h"
#include "base/paleta.h"
#include "panel/button_bar.h"
#include "schedule/programador_tareas.h"
#include "schedule/schedule_rig.h"
#include "support/fakes.h"

namespace miravela {
namespace {

// Builds a moment on day `day` of December 2026, the month the fake clock uses in these tests.
QDateTime At(int day, int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, day), QTime(h, m, s)); }

// A dark room with a bright square at `x`: moving the square changes a small share of
// the picture and leaves its brightness as it was.
QImage Room(int x) {
  // A 64×48 frame holds 3072 points, and the 16×16 square covers 256 of them (about 8%). Moving it
  // from x=8 to x=40 puts it on new ground without changing the overall brightness.
  QImage frame(64, 48, QImage::Format_RGB32);
  frame.fill(QColor(40, 40, 40));
  QPainter(&frame).fillRect(x, 16, 16, 16, Qt::white);
  return frame;
}

class SchedulerInWindow : public ::testing::Test {
 protected:
  SchedulerInWindow() { fakes.desktop.path = dir.path(); }

  std::unique_ptr<Form1> Make() {
    auto form = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                                  .services = fakes.services(),
                                                  .programa = ProgramFolder{"1", dir.path()},
                                                  .camara = camera,
                                                  .pantalla = screen,
                                                  .dialogoProgramador = &dialog});
    form->Form_Load();
    // The start-up messages are cleared so each test counts only its own.
    fakes.messages.shown.clear();
    return form;
  }
  // The user clicks button 5 and, in the dialog, does `user` and then presses "ACEPTAR  ".
  void Schedule(Form1& form, std::function<void(Form2&)> user) {
    // The user's steps are wrapped with Aceptar_Click, so Schedule always confirms the dialog.
    dialog.user = [user](Form2& d) {
      user(d);
      d.Aceptar_Click();
    };
    form.Botones.PctBoton_Click(kBotonProgramador);
  }
  static void Check(Form2& d, int k) {
    // Value is set before the click handler runs, as a real click changes the box first.
    d.ChkFuncion[k].Value = 1;
    d.ChkFuncion_Click(k);
  }
  // Moves the fake clock forward by the difference, firing the model's timers along the way.
  void RunUntil(const QDateTime& until) { clock.Advance(clock.Now().msecsTo(until)); }
  QString Prg() const { return dir.path() + "/Recursos/Miravela.PRG"; }
  QStringList Journal() const {
    // The journal, one entry per line, with empty lines skipped.
    return QString::fromUtf8(test::ReadAll(dir.path() + "/Recursos/Miravela.LOG")).split('\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  // The clock starts one minute before 07:00, the switch-on time these tests expect.
  FakeClock clock{At(10, 6, 59, 0)};
  test::FakeServices fakes;
  test::FakeCamera camera;
  test::FakeScreen screen;
  test::ScriptedDialog dialog;
};

TEST_F(SchedulerInWindow, CameraAndNightVisionFollowTheirTimesThroughTheButtons) {
  auto form = Make();
  // Frames every 5 s, the slowest the user can set, so a day of them passes quickly.
  form->sensores().panel.FijarValor(kFrecuencia, 5000);
  Schedule(*form, [](Form2& d) {
    Check(d, kFuncionCamara);
    Check(d, kFuncionNoche);
  });
  ASSERT_TRUE(form->Botones.Pulsado(kBotonProgramador));
  ASSERT_TRUE(form->TmrMonitor.Enabled());
  auto& noche = form->sensores().noche;

  // One second before 07:00 nothing is connected. At 07:00 the scheduler presses the camera button
  // and the camera starts.
  RunUntil(At(10, 6, 59, 59));
  EXPECT_FALSE(form->Botones.Pulsado(kBotonCamara));
  RunUntil(At(10, 7, 0, 0));
  EXPECT_TRUE(form->Botones.Pulsado(kBotonCamara));
  EXPECT_TRUE(camera.started);
  EXPECT_TRUE(form->TmrReloj.Enabled());
  // At 19:00 night vision comes on while the camera runs.
  RunUntil(At(10, 19, 0, 0));
  EXPECT_TRUE(noche.Activa());
  RunUntil(At(10, 21, 59, 59));
  EXPECT_TRUE(camera.started);
  // At 22:00 the camera goes off, and night vision with it.
  RunUntil(At(10, 22, 0, 0));
  EXPECT_FALSE(form->Botones.Pulsado(kBotonCamara));
  EXPECT_FALSE(camera.started);
  EXPECT_FALSE(noche.Activa()) << "disconnecting switches night vision off";
  RunUntil(At(11, 5, 0, 0));  // night vision's off time with the camera off: nothing to do
  EXPECT_FALSE(noche.Activa());
  RunUntil(At(11, 7, 0, 0));
  EXPECT_TRUE(camera.started);
  // Two starts: one for each morning's switch-on.
  EXPECT_EQ(camera.starts, 2);
  EXPECT_EQ(fakes.beeper.beeps, 0);
  EXPECT_EQ(form->Botones.LblAyuda.Caption, ButtonBar::TextoAyudaReposo());

  const QString camara = QString::fromUtf8("Cámara USB");
  const QStringList journal = Journal();
  // Journal lines are date and time, a tab, the event, a tab, then the camera's name.
  EXPECT_TRUE(journal.contains("2026-12-10 07:00:00\tCAMARA CONECTADA\t" + camara));
  EXPECT_TRUE(journal.contains("2026-12-10 22:00:00\tCAMARA DESCONECTADA\t" + camara));
  EXPECT_TRUE(journal.contains("2026-12-11 07:00:00\tCAMARA CONECTADA\t" + camara));
}

// The camera's settings dialog is open across the switch-off minute: the switch waits
// for the dialog to close, and then the camera goes off as the schedule says.
TEST_F(SchedulerInWindow, ASwitchThatFallsWhileTheCameraIsSetUpHappensWhenTheDialogCloses) {
  auto form = Make();
  form->sensores().panel.FijarValor(kFrecuencia, 5000);
  Schedule(*form, [](Form2& d) { Check(d, kFuncionCamara); });
  RunUntil(At(10, 21, 59, 30));
  ASSERT_TRUE(camera.started);
  // duringConfig runs while the dialog is open and moves the clock past 22:00 inside it.
  camera.duringConfig = [&] { RunUntil(At(10, 22, 0, 30)); };  // the user takes a minute over it
  form->Botones.PctBoton_Click(kBotonConfigurarCamara);
  EXPECT_EQ(camera.configs, 1);
  // The 07:00 connect plus the dialog's reconnect make two; the switch-off falls inside the dialog
  // and is not expected to act there.
  EXPECT_EQ(camera.starts, 2) << "the dialog's own reconnect, and nothing in the middle of it";
  // Two seconds after the dialog closes, the waiting switch-off has taken effect. The monitor
  // timer keeps running for the next switch-on.
  RunUntil(At(10, 22, 0, 32));
  EXPECT_FALSE(camera.started);
  EXPECT_FALSE(form->Botones.Pulsado(kBotonCamara));
  EXPECT_FALSE(form->TmrReloj.Enabled());
  EXPECT_TRUE(form->TmrMonitor.Enabled());
  // The disconnection is journalled only once.
  EXPECT_EQ(Journal().filter("CAMARA DESCONECTADA").size(), 1);
  RunUntil(At(11, 7, 0, 0));
  EXPECT_TRUE(camera.started) << "and the next switch-on still comes";
}

TEST_F(SchedulerInWindow, SwitchOnWhileTheScreenCapturerRunsStopsItAndConnectsTheCamera) {
  auto form = Make();
  Schedule(*form, [](Form2& d) { Check(d, kFuncionCamara); });
  auto& escaner = form->sensores().escaner;
  // While the screen scanner runs, the camera button is disabled.
  escaner.CmdScan_Click();
  ASSERT_TRUE(escaner.Activo());
  ASSERT_FALSE(form->Botones.PctBoton[kBotonCamara].Enabled);
  ASSERT_FALSE(camera.started);

  // At 07:00 the scheduler is expected to stop the scanner, enable the camera button again and
  // connect once.
  RunUntil(At(10, 7, 0, 0));
  EXPECT_FALSE(escaner.Activo());
  EXPECT_TRUE(form->Botones.PctBoton[kBotonCamara].Enabled);
  EXPECT_TRUE(form->Botones.Pulsado(kBotonCamara));
  EXPECT_TRUE(camera.started);
  EXPECT_EQ(camera.starts, 1);
}

TEST_F(SchedulerInWindow, AClockThatJumpsOverTheOnTimeConnectsOnce) {
  // The clock is set back to 06:58 before the form exists, so the first minute seen is before the
  // on time.
  clock.SetNow(At(10, 6, 58, 0));
  auto form = Make();
  Schedule(*form, [](Form2& d) { Check(d, kFuncionCamara); });
  clock.Advance(1000);  // 06:58 seen
  // The jump skips 07:00 entirely. The next tick is still expected to connect, because the on time
  // has passed.
  clock.SetNow(At(10, 7, 3, 0));
  clock.Advance(1000);
  EXPECT_TRUE(camera.started);
  // Three more minutes past the on time bring no second connect.
  clock.Advance(3 * 60 * 1000);
  EXPECT_TRUE(camera.started);
  EXPECT_EQ(camera.starts, 1);
  EXPECT_EQ(Journal().filter("CAMARA CONECTADA").size(), 1);
}

TEST_F(SchedulerInWindow, ButtonFiveOpensTheDialogAndOnlyItsAcceptKeepsTheSchedulerOn) {
  // The form is built without Form_Load, so start-up has not finished.
  auto early = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                                 .services = fakes.services(),
                                                 .programa = ProgramFolder{"1", dir.path()},
                                                 .camara = camera,
                                                 .pantalla = screen,
                                                 .dialogoProgramador = &dialog});
  early->Botones.PctBoton_Click(kBotonProgramador);  // start-up has not completed
  // Too early: one beep, no dialog, and the button stays up.
  EXPECT_EQ(fakes.beeper.beeps, 1);
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_FALSE(early->Botones.Pulsado(kBotonProgramador));
  early.reset();

  auto form = Make();
  Schedule(*form, [](Form2& d) {
    Check(d, kFuncionCamara);
    // Thirty days are kept.
    d.TxtStorage_Change("30");
  });
  EXPECT_TRUE(form->Botones.Pulsado(kBotonProgramador));
  EXPECT_TRUE(form->TmrMonitor.Enabled());
  EXPECT_TRUE(form->Subsistemas.ProgramadorActivo());
  EXPECT_EQ(form->Subsistemas.DiasGuardar(), 30);
  const QByteArray written = test::ReadAll(Prg());
  // The PRG file is expected to hold three records of 46 bytes each, 138 bytes in all.
  ASSERT_EQ(written.size(), 3 * 46);

  // A click while the button is pressed switches the scheduler off, so the show count stays at 1.
  form->Botones.PctBoton_Click(kBotonProgramador);  // pressed: switches off, no dialog
  EXPECT_FALSE(form->Botones.Pulsado(kBotonProgramador));
  EXPECT_FALSE(form->TmrMonitor.Enabled());
  EXPECT_FALSE(form->Subsistemas.ProgramadorActivo());
  EXPECT_EQ(dialog.shown, 1);

  // Opened again, it shows what was stored; the user changes everything, then leaves with Escape.
  bool pressedWhileOpen = false;
  QString hint;
  dialog.user = [&](Form2& d) {
    // While the dialog is open, the button shows pressed.
    pressedWhileOpen = form->Botones.Pulsado(kBotonProgramador);
    EXPECT_EQ(d.ChkFuncion[kFuncionCamara].Value, 1);
    EXPECT_EQ(d.TxtStorage.Text, "30");
    // Opening the list of index 2 sets the bar's help to "Hora de Apagado".
    d.CboHora_DropDown(2);
    hint = form->Botones.LblAyuda.Caption;
    Check(d, kFuncionEscaner);
    d.TxtStorage_Change("1");
    // Escape throws the changes away, so the PRG bytes stay as written.
    d.Form_KeyPress(kTeclaEscape);
  };
  form->Botones.PctBoton_Click(kBotonProgramador);
  EXPECT_EQ(dialog.shown, 2);
  EXPECT_TRUE(pressedWhileOpen);
  EXPECT_EQ(hint, "Hora de Apagado");
  EXPECT_EQ(test::ReadAll(Prg()), written);
  EXPECT_FALSE(form->Botones.Pulsado(kBotonProgramador));
  EXPECT_EQ(form->Botones.PctBoton[kBotonProgramador].BackColor, kColorReposo);
  EXPECT_FALSE(form->TmrMonitor.Enabled());
  EXPECT_EQ(form->Botones.LblAyuda.Caption, ButtonBar::TextoAyudaReposo());
  // 07:01 passes with the camera still off.
  RunUntil(At(10, 7, 1, 0));
  EXPECT_FALSE(camera.started) << "a cancelled dialog leaves the scheduler off";
}

TEST_F(SchedulerInWindow, AWindowWithoutAViewNeverShowsTheDialogAndReleasesTheButton) {
  // No dialogoProgramador is given, so the window has no dialog to show.
  auto form = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                                .services = fakes.services(),
                                                .programa = ProgramFolder{"1", dir.path()},
                                                .camara = camera,
                                                .pantalla = screen});
  form->Form_Load();
  form->Botones.PctBoton_Click(kBotonProgramador);
  EXPECT_FALSE(form->Botones.Pulsado(kBotonProgramador));
  EXPECT_FALSE(form->TmrMonitor.Enabled());
  // No PRG file is written.
  EXPECT_FALSE(Existe(Prg()));
}

TEST_F(SchedulerInWindow, ASchedulerLeftOnIsRestoredAtTheNextStartAndKeepsSwitching) {
  auto first = Make();
  Schedule(*first, [](Form2& d) { Check(d, kFuncionCamara); });
  // With the close question answered Si, Form_QueryUnload is expected to return false, and
  // Form_Unload then stores the scheduler's state.
  fakes.messages.answers = {RespuestaMensaje::Si};
  ASSERT_FALSE(first->Form_QueryUnload());
  first->Form_Unload();
  first.reset();

  // The test fails if the restore opens the dialog.
  dialog.user = [](Form2&) { ADD_FAILURE() << "the restore opens no dialog"; };
  auto form = Make();
  EXPECT_TRUE(form->Botones.Pulsado(kBotonProgramador));
  // Restored as pressed, but shown in the rest colour.
  EXPECT_EQ(form->Botones.PctBoton[kBotonProgramador].BackColor, kColorReposo);
  EXPECT_TRUE(form->programador().programacion.FuncionActiva[kFuncionCamara]);
  EXPECT_TRUE(form->TmrMonitor.Enabled());
  RunUntil(At(10, 7, 0, 0));
  EXPECT_TRUE(camera.started);
}

TEST_F(SchedulerInWindow, KeepingOneDayPrunesOnlyThePhotographsOfOlderDays) {
  auto form = Make();
  // Nothing is scheduled and one day is kept, so the button stays pressed while the monitor timer
  // stays off.
  Schedule(*form, [](Form2& d) { d.TxtStorage_Change("1"); });  // nothing scheduled, one day kept
  ASSERT_TRUE(form->Botones.Pulsado(kBotonProgramador));
  ASSERT_FALSE(form->TmrMonitor.Enabled());

  const QString images = form->config.CarpetaImagenes;
  // Two older day folders and one folder without a date name.
  for (const char* folder : {"2026-12-08", "2026-12-09", "vacaciones"}) QDir().mkpath(images + '/' + folder);
  test::WriteAll(images + "/2026-12-08/2026-12-08 (101500) 1.jpg", "jpeg");
  test::WriteAll(images + "/2026-12-09/2026-12-09 (080000) 1.jpg", "jpeg");
  test::WriteAll(images + "/2026-12-09/notas.txt", "mine");
  test::WriteAll(images + "/vacaciones/playa.jpg", "mine");
  test::WriteAll(images + "/lista.txt", "mine");

  // An alarm through the running window: the square moves once the grace period is over.
  camera.frame = Room(8);
  form->Botones.PctBoton_Click(kBotonCamara);
  clock.Advance(6000);
  camera.frame = Room(40);
  clock.Advance(1000);

  // After the alarm's save, the 08 folder is expected to be gone and the 09 photograph removed.
  // The user's notas.txt, the undated folder and the loose file are expected to stay.
  const QStringList today = QDir(images + "/2026-12-10").entryList(QDir::Files);
  ASSERT_EQ(today.size(), 1) << "the alarm saved one photograph";
  EXPECT_FALSE(ExisteCarpeta(images + "/2026-12-08"));
  EXPECT_FALSE(Existe(images + "/2026-12-09/2026-12-09 (080000) 1.jpg"));
  EXPECT_TRUE(Existe(images + "/2026-12-09/notas.txt"));
  EXPECT_TRUE(Existe(images + "/vacaciones/playa.jpg"));
  EXPECT_TRUE(Existe(images + "/lista.txt"));
}

}  // namespace
}  // namespace miravela
