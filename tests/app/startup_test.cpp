/*
 * Tests that drive Form1 through its lifecycle: Form_Load, then Form_QueryUnload to ask whether
 * closing may go ahead, then Form_Unload to save state. Each form is built over a temporary
 * program folder with recording collaborators that stand for services, the clock, the camera and
 * the screen. Forms made within one test share those collaborators and the folder on disk, so a
 * later form sees the files, lock state and messages left by an earlier one. The names of the
 * steps a form takes are gathered in `pasos`, so the tests can check their exact order as well as
 * their effects.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/form1.h"
#include "base/fake_clock.h"
#include "base/folders.h"
#include "base/registro_ajustes.h"
#include "schedule/schedule_rig.h"
#include "support/fakes.h"

namespace miravela {
namespace {

// Each test gets a new temporary directory, but every form made inside one test shares the same
// clock, services, camera, screen, dialog and step list.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder sits one level down, so tests can also create sibling folders such as the
    // desktop or a cloud folder.
    root = dir.path() + "/Miravela";
    QDir().mkpath(root);
    QDir().mkpath(dir.path() + "/Escritorio");
    // The launcher is then written inside the temporary directory and not to a real desktop.
    fakes.desktop.path = dir.path() + "/Escritorio";
  }

  // An empty folder means the main program at `root`. A copy is built as, for example, Make("3",
  // root + "/Objetos/C3").
  std::unique_ptr<Form1> Make(const QString& slot = "1", const QString& folder = {}) {
    ProgramFolder programa{slot, folder.isEmpty() ? root : folder};
    auto form = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                                  .services = fakes.services(),
                                                  .programa = programa,
                                                  .ejecutable = "/opt/mira vela/Miravela",
                                                  .capturaDisponible = [this] { return captureOk; },
                                                  .camara = camera,
                                                  .pantalla = grabber,
                                                  .dialogoProgramador = &dialog});
    // Left and Top are in these same units. The centred position in the window-position test is
    // derived from these values: (28800 - 9000) / 2 = 9900 across and (16200 - 6000) / 2 = 5100
    // down.
    form->Width = 600 * 15;
    form->Height = 400 * 15;
    // Records each step name in the order the form reports it. The startup and shutdown tests
    // compare the whole list.
    form->OnPaso = [this](const QString& paso) { pasos << paso; };
    return form;
  }

  QTemporaryDir dir;
  QString root;
  FakeClock clock;
  test::FakeServices fakes;
  // The lambda reads this field only when the form calls it, so a test can change it any time
  // before Form_Load.
  bool captureOk = true;
  test::FakeCamera camera;
  test::FakeScreen grabber;
  test::ScriptedDialog dialog;
  QStringList pasos;
};

TEST_F(StartUp, FirstRunCreatesFoldersReadMeLauncherAndRuns) {
  auto form = Make();
  form->Form_Load();
  EXPECT_EQ(form->EstadoInicio, kEstadoEnMarcha);
  EXPECT_EQ(form->Caption, "Miravela 11.23");
  // Each folder a first run must create is listed relative to the program folder, including the
  // per-copy subfolders C2 to C4 under Objetos.
  for (const char* folder : {"Imágenes", "Imágenes/C1", "Recursos", "OLMiX", "Alarmas", "Fondos", "Objetos",
                             "Objetos/C2", "Objetos/C3", "Objetos/C4", "Sonidos"})
    EXPECT_TRUE(ExisteCarpeta(root + "/" + QString::fromUtf8(folder))) << folder;

  const QStringList leame =
      QString::fromUtf8(test::ReadAll(root + QString::fromUtf8("/Miravela Léame.TXT"))).split("\r\n");
  ASSERT_EQ(leame.size(), 63);  // 62 lines, each ended by CR LF
  EXPECT_EQ(leame[0], "Miravela 11.23");
  EXPECT_EQ(leame[10], "ACERCA DE MIRAVELA");
  EXPECT_EQ(leame[12],
            QString::fromUtf8("Miravela es un programa gratuito que permite convertir una cámara Web en una "));
  EXPECT_EQ(leame[24], QString::fromUtf8(" Tecla \"F1\" : Abrir Documento de Ayuda"));
  EXPECT_EQ(leame[50], QString::fromUtf8("     Shift + \"P\" : Ejecutar Plugin"));
  EXPECT_EQ(leame[55], "COMENTARIOS");
  EXPECT_EQ(leame[60], QString::fromUtf8("Eso es todo, gracias."));

  // The executable path contains a space, so the launcher must quote it in Exec. Path points at
  // the program folder.
  const QString launcher = fakes.desktop.path + "/Miravela.desktop";
  const QString entry = QString::fromUtf8(test::ReadAll(launcher));
  EXPECT_TRUE(entry.contains("Exec=\"/opt/mira vela/Miravela\"\n"));
  EXPECT_TRUE(entry.contains("Path=" + root + "\n"));
  EXPECT_TRUE(Existe(root + "/Recursos/Miravela.ico"));
  // A first run shows exactly one message, the welcome, and its text names the program folder.
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_EQ(fakes.messages.shown[0].title, "Miravela - BIENVENIDO");
  EXPECT_TRUE(fakes.messages.shown[0].text.contains("carpeta '" + root + "'.\r\n\r\nPara desinstalar"));

  // The full startup order on a normal first run. Any step added, dropped or moved fails this
  // check.
  EXPECT_EQ(pasos, QStringList({"ComprobarInstancia", "ComprobarCaptura", "CrearCarpetas", "CargarConfiguracion",
                                "CargarCamaras", "CargarPosicion", "CargarFondo", "CrearLeame", "CrearAccesoDirecto",
                                "CargarSensores", "CargarVisionNocturna", "CargarAlarmas", "CargarEfectosSonido"}));
  EXPECT_GE(fakes.window.topmost, 1);
}

TEST_F(StartUp, SecondRunShowsNoMessageAndKeepsFiles) {
  // The first form is discarded after loading; only its files on disk remain for the second.
  Make()->Form_Load();
  fakes.messages.shown.clear();
  // Removing the icon shows that the second run is not taken for a first run by the icon's absence
  // alone. No welcome must appear.
  QFile::remove(root + "/Recursos/Miravela.ico");
  auto again = Make();
  again->Form_Load();
  EXPECT_EQ(again->EstadoInicio, kEstadoEnMarcha);
  EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(StartUp, SecondInstanceEndsSilentlyUnlessMarkerExists) {
  // The instance lock is held elsewhere, so this form is a second instance.
  fakes.lock.free = false;
  auto blocked = Make();
  blocked->Form_Load();
  EXPECT_EQ(blocked->EstadoInicio, kEstadoAbandonado);
  EXPECT_TRUE(blocked->Terminado);
  EXPECT_EQ(fakes.window.closes, 1);
  EXPECT_TRUE(fakes.messages.shown.empty());
  // It gives up before creating any folders.
  EXPECT_FALSE(ExisteCarpeta(root + "/Recursos"));
  // It gave up with default settings: it must not write them over the running instance's.
  EXPECT_FALSE(blocked->Form_QueryUnload());
  blocked->Form_Unload();
  // Unloading an abandoned form must not save the position file.
  EXPECT_FALSE(Existe(root + "/Recursos/Miravela.PWC"));

  QDir().mkpath(root + "/Recursos");
  // An empty marker file is enough. With it, a form starts even though the lock is still held.
  test::WriteAll(root + "/Recursos/Miravela.RLD", "");
  auto allowed = Make();
  allowed->Form_Load();
  EXPECT_EQ(allowed->EstadoInicio, kEstadoEnMarcha);
}

TEST_F(StartUp, MissingCaptureBackEndEndsSilently) {
  // With no capture back end the form gives up without showing any message.
  captureOk = false;
  auto form = Make();
  form->Form_Load();
  EXPECT_EQ(form->EstadoInicio, kEstadoAbandonado);
  EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(StartUp, WriteProtectedFolderShowsTheMessageAndEnds) {
  // A folder in the read-me's place cannot be opened for writing, even by root.
  QDir().mkpath(root + QString::fromUtf8("/Miravela Léame.TXT"));
  auto form = Make();
  form->Form_Load();
  EXPECT_EQ(form->EstadoInicio, kEstadoAbandonado);
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_EQ(fakes.messages.shown[0].title, "Miravela - Imposible Continuar");
  EXPECT_EQ(fakes.messages.shown[0].text,
            QString::fromUtf8("La carpeta '") + root + QString::fromUtf8("' está protegida contra escritura."));
}

TEST_F(StartUp, WindowPositionRestoredOnlyWhenOnTheScreen) {
  struct {
    int left, top;
    bool restored;
  } cases[] = {{1500, 900, true},           {0, 0, true},
               {-15, 300, false},           {300, -1, false},
               {1920 * 15 + 1, 0, false},   {0, 1080 * 15 + 1, false},
               {1920 * 15, 1080 * 15, true}};
  for (const auto& c : cases) {
    // The folder is created again each time; the position file is overwritten with one record per
    // case.
    QDir().mkpath(root + "/Recursos");
    RegistroAjustes r;
    r.Campo5 = c.left;
    r.Campo6 = c.top;
    ASSERT_TRUE(EscribirRegistros(root + "/Recursos/Miravela.PWC", {r}));
    auto form = Make();
    // Only CargarPosicion is called, without Form_Load, so the check covers just the position
    // step.
    form->CargarPosicion();
    if (c.restored) {
      EXPECT_EQ(form->Left, c.left);
      EXPECT_EQ(form->Top, c.top);
    } else {
      EXPECT_EQ(form->Left, (1920 * 15 - 600 * 15) / 2) << c.left << "," << c.top;
      EXPECT_EQ(form->Top, (1080 * 15 - 400 * 15) / 2);
    }
  }
}

TEST_F(StartUp, CopyTakesItsFoldersAndButtonFromTheMainProgram) {
  // The main program loads first, so the shared folders exist before the copy in slot 3 starts.
  Make()->Form_Load();
  const QString copyFolder = root + "/Objetos/C3";
  auto copy = Make("3", copyFolder);
  copy->Form_Load();
  EXPECT_EQ(copy->EstadoInicio, kEstadoEnMarcha);
  EXPECT_EQ(copy->Caption, "Miravela 11.23  (C3)");
  // A copy keeps its images in a per-copy subfolder under the main program's images folder, not in
  // its own folder.
  EXPECT_EQ(copy->config.CarpetaImagenes, root + QString::fromUtf8("/Imágenes/C3"));
  EXPECT_FALSE(ExisteCarpeta(copyFolder + "/OLMiX"));
  // `pasos` holds both loads. The launcher step may appear once, from the main program, but never
  // twice.
  EXPECT_FALSE(pasos.contains("CrearAccesoDirecto") && pasos.count("CrearAccesoDirecto") > 1);
  // A copy's own bar button is shown but disabled, in a fixed green.
  const Control& own = copy->Botones.PctBoton[10];
  EXPECT_TRUE(own.Visible);
  EXPECT_FALSE(own.Enabled);
  EXPECT_EQ(own.BackColor, Rgb(128, 255, 128));
}

TEST_F(StartUp, MainProgramShowsButtonsOfInstalledCopies) {
  QDir().mkpath(root + "/Objetos/C4");
  // Only C4 has an executable file; its contents are irrelevant. As a result buttons 8 and 11 show
  // while 9 and 10 stay hidden.
  test::WriteAll(root + "/Objetos/C4/Miravela", "binary");
  auto form = Make();
  form->Form_Load();
  const auto& b = form->Botones.PctBoton;
  EXPECT_TRUE(b[8].Visible);
  EXPECT_FALSE(b[9].Visible);
  EXPECT_FALSE(b[10].Visible);
  EXPECT_TRUE(b[11].Visible);
}

// A sensors file from a user who had everything on: each switch is restored through
// the real window, and a feature the window does not offer yet is passed over.
TEST_F(StartUp, SensorsFileWithEverySwitchOnStartsAndCloses) {
  // Fields 1 and 2 take tagged integers, field 3 a bool and fields 4 to 6 plain numbers, matching
  // the record layout the form reads back.
  auto on = ValorEtiquetado::Entero(1);
  RegistroAjustes r1, r2, r3;
  r1.Campo1 = on;    // camera connected
  r1.Campo2 = on;    // scheduler
  r1.Campo3 = true;  // alarm armed
  r1.Campo4 = 500;
  r2.Campo1 = on;    // reduced window
  r2.Campo2 = on;    // zone
  r2.Campo3 = true;  // screen capturer
  r2.Campo5 = 1;
  r2.Campo6 = 3;
  r3.Campo1 = on;  // reverse tracking alarm
  r3.Campo2 = on;  // tracking
  r3.Campo5 = 1;   // e-mail alerts
  r3.Campo6 = 1;   // auto-adjust
  QDir().mkpath(root + "/Recursos");
  // Three records are written. After shutdown the same file must still read back as exactly three.
  ASSERT_TRUE(EscribirRegistros(root + "/Recursos/Miravela.SNR", {r1, r2, r3}));

  auto form = Make();
  ASSERT_NO_THROW(form->Form_Load());
  EXPECT_EQ(form->EstadoInicio, kEstadoEnMarcha);
  EXPECT_FALSE(form->Terminado);
  EXPECT_TRUE(form->AlarmaArmada());
  EXPECT_TRUE(form->Botones.Pulsado(kBotonZona));
  EXPECT_TRUE(form->sensores().escaner.Activo());

  // Yes is queued so Form_QueryUnload lets the close go ahead.
  fakes.messages.answers = {RespuestaMensaje::Si};
  ASSERT_FALSE(form->Form_QueryUnload());
  ASSERT_NO_THROW(form->Form_Unload());
  EXPECT_TRUE(LeerRegistros(root + "/Recursos/Miravela.SNR", 3).has_value());
}

class ShutDown : public StartUp {
 protected:
  // The user switches the scheduler on with button 5, keeping `days` day folders.
  void SchedulerKeeping(Form1& form, const QString& days) {
    // The scripted dialog runs when button 5 opens it: it sets the number of days kept, then
    // accepts.
    dialog.user = [days](Form2& d) {
      d.TxtStorage_Change(days);
      d.Aceptar_Click();
    };
    form.Botones.PctBoton_Click(kBotonProgramador);
  }
};

TEST_F(ShutDown, MainProgramAsksAndNoKeepsItRunning) {
  auto form = Make();
  form->Form_Load();
  form->TmrReloj.SetEnabled(true);
  fakes.messages.shown.clear();
  fakes.messages.answers = {RespuestaMensaje::No};
  // Form_QueryUnload returns true to cancel closing. After No, the state and the clock timer stay
  // as they were.
  EXPECT_TRUE(form->Form_QueryUnload());
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  const auto& q = fakes.messages.shown[0];
  EXPECT_EQ(q.text, QString::fromUtf8("¿Desea realmente salir del programa?"));
  EXPECT_EQ(q.title, QString::fromUtf8("Miravela - Cerrar Aplicación"));
  EXPECT_EQ(q.buttons, BotonesMensaje::SiNo);
  EXPECT_EQ(q.defaultButton, RespuestaMensaje::No);
  EXPECT_EQ(form->EstadoInicio, kEstadoEnMarcha);
  EXPECT_TRUE(form->TmrReloj.Enabled());

  fakes.messages.answers = {RespuestaMensaje::Si};
  EXPECT_FALSE(form->Form_QueryUnload());
  // After Yes it returns false and marks the form as closing.
  EXPECT_EQ(form->EstadoInicio, kEstadoCerrando);
}

TEST_F(ShutDown, CopyClosesWithoutAsking) {
  Make()->Form_Load();
  auto copy = Make("2", root + "/Objetos/C2");
  copy->Form_Load();
  fakes.messages.shown.clear();
  EXPECT_FALSE(copy->Form_QueryUnload());
  EXPECT_TRUE(fakes.messages.shown.empty());
  // A copy neither asks nor changes its state to closing.
  EXPECT_EQ(copy->EstadoInicio, kEstadoEnMarcha);
}

TEST_F(ShutDown, WritesSettingsInOrderAndRemovesTheTemporaryBitmap) {
  auto form = Make();
  form->Form_Load();
  form->TmrReloj.SetEnabled(true);
  form->TmrEfectoSonido.SetEnabled(true);
  form->Left = 4815;
  form->Top = 30;
  test::WriteAll(root + "/Recursos/PICTMP.bmp", "BM");
  // The bitmap is made read-only for its owner. Deleting it must still succeed, since on POSIX
  // removal depends on the folder's permissions.
  QFile::setPermissions(root + "/Recursos/PICTMP.bmp", QFileDevice::ReadOwner);
  pasos.clear();
  fakes.messages.answers = {RespuestaMensaje::Si};
  ASSERT_FALSE(form->Form_QueryUnload());
  form->Form_Unload();

  // The full shutdown order, from switching the scanner off to deleting the temporary bitmap.
  EXPECT_EQ(pasos,
            QStringList({"ApagarEscaner", "DetenerTemporizadores", "CerrarMedios", "GuardarPosicion", "GuardarCamara",
                         "GuardarSensores", "GuardarVisionNocturna", "GuardarAlarma", "GuardarEfectosSonido",
                         "GuardarZona", "GuardarAlarmasZona", "DesconectarCamara", "EliminarTemporal"}));
  EXPECT_FALSE(form->TmrReloj.Enabled());
  EXPECT_FALSE(form->TmrEfectoSonido.Enabled());
  EXPECT_FALSE(Existe(root + "/Recursos/PICTMP.bmp"));
  const auto pwc = LeerRegistros(root + "/Recursos/Miravela.PWC", 1);
  ASSERT_TRUE(pwc.has_value());
  EXPECT_EQ(pwc->front().Campo5, 4815);
  EXPECT_EQ(pwc->front().Campo6, 30);
  // The exact file size shows the position file holds one record and nothing more.
  EXPECT_EQ(test::ReadAll(root + "/Recursos/Miravela.PWC").size(), 46);
}

TEST_F(ShutDown, SchedulerWithNoDaysKeptDeletesOnlyTheProgramsPhotographs) {
  auto form = Make();
  form->Form_Load();
  // Zero days kept means every dated photograph folder is due for deletion at shutdown.
  SchedulerKeeping(*form, "0");
  const QString images = form->config.CarpetaImagenes;
  QDir().mkpath(images + "/2026-12-09");
  QDir().mkpath(images + "/2026-12-10");
  QDir().mkpath(images + "/vacaciones");
  // Only files named "date (hhmmss) n.jpg" inside date folders are the program's. The other files
  // and folders belong to the user.
  test::WriteAll(images + "/2026-12-09/2026-12-09 (101500) 1.jpg", "jpeg");
  test::WriteAll(images + "/2026-12-10/2026-12-10 (080000) 12.jpg", "jpeg");
  test::WriteAll(images + "/2026-12-10/notas.txt", "mine");
  test::WriteAll(images + "/vacaciones/playa.jpg", "mine");
  test::WriteAll(images + "/lista.txt", "mine");

  fakes.messages.answers = {RespuestaMensaje::Si};
  ASSERT_FALSE(form->Form_QueryUnload());
  form->Form_Unload();

  EXPECT_TRUE(pasos.contains("EliminarImagenes"));
  // The 2026-12-09 folder held only a photograph, so it goes entirely. The 2026-12-10 folder stays
  // because notas.txt remains in it.
  EXPECT_FALSE(ExisteCarpeta(images + "/2026-12-09"));
  EXPECT_FALSE(Existe(images + "/2026-12-10/2026-12-10 (080000) 12.jpg"));
  EXPECT_TRUE(Existe(images + "/2026-12-10/notas.txt"));
  EXPECT_TRUE(Existe(images + "/vacaciones/playa.jpg"));
  EXPECT_TRUE(Existe(images + "/lista.txt"));
}

TEST_F(ShutDown, CopyNeverDeletesImages) {
  Make()->Form_Load();
  auto copy = Make("2", root + "/Objetos/C2");
  copy->Form_Load();
  // The same zero-day setting as the main-program test, yet a copy deletes nothing.
  SchedulerKeeping(*copy, "0");
  QDir().mkpath(copy->config.CarpetaImagenes + "/2026-12-09");
  ASSERT_FALSE(copy->Form_QueryUnload());
  copy->Form_Unload();
  EXPECT_TRUE(ExisteCarpeta(copy->config.CarpetaImagenes + "/2026-12-09"));
}

}  // namespace
}  // namespace miravela

namespace miravela {
namespace {

class BarCommands : public StartUp {};

TEST_F(BarCommands, AlarmArmingSwapsButtonsThreeAndFour) {
  auto form = Make();
  form->Form_Load();
  EXPECT_FALSE(form->AlarmaArmada());
  // Button 3 arms the alarm and hides itself; button 4 then disarms it.
  form->Botones.PctBoton_Click(3);
  EXPECT_TRUE(form->AlarmaArmada());
  EXPECT_FALSE(form->Botones.PctBoton[3].Visible);
  form->Botones.PctBoton_Click(4);
  EXPECT_FALSE(form->AlarmaArmada());
}

TEST_F(BarCommands, CompanionCopiesOpenOnlyFromTheMainProgram) {
  auto form = Make();
  form->Form_Load();
  // From the main program, button 10 starts the C3 copy's executable in C3's own folder.
  form->Botones.PctBoton_Click(10);
  ASSERT_EQ(fakes.launcher.started.size(), 1u);
  EXPECT_EQ(fakes.launcher.started[0].program, root + "/Objetos/C3/Miravela");
  EXPECT_EQ(fakes.launcher.started[0].workingFolder, root + "/Objetos/C3");

  auto copy = Make("2", root + "/Objetos/C2");
  copy->Form_Load();
  // A copy clicking any companion button, 8 to 12, starts nothing, so the count stays at one.
  for (int i : {8, 9, 10, 11, 12}) copy->Botones.PctBoton_Click(i);
  EXPECT_EQ(fakes.launcher.started.size(), 1u);
}

TEST_F(BarCommands, CloudFolderBecomesTheImagesFolderAndTheLoopStaysStoppedWhenDisconnected) {
  auto form = Make();
  form->Form_Load();
  QDir().mkpath(dir.path() + "/Drive");
  // The chosen folder comes back with a trailing slash. It is stored without one, and the INI line
  // ends in CR LF.
  fakes.folders.answer = dir.path() + "/Drive/";
  form->Botones.PctBoton_Click(13);
  EXPECT_EQ(form->config.CarpetaImagenes, dir.path() + "/Drive");
  EXPECT_TRUE(QString::fromUtf8(test::ReadAll(root + "/Recursos/Miravela.INI")).contains(dir.path() + "/Drive\r\n"));
  EXPECT_FALSE(form->Botones.Pulsado(13));
  // The camera was never connected, so the frame loop stays stopped after the change.
  EXPECT_FALSE(form->TmrReloj.Enabled());
  EXPECT_TRUE(form->pictures.Picture3.Visible);

  // Button 1 opens the images folder in the file browser and minimizes the window once.
  form->Botones.PctBoton_Click(1);
  EXPECT_EQ(fakes.launcher.opened, QStringList{dir.path() + "/Drive"});
  EXPECT_EQ(fakes.window.minimized, 1);
}

}  // namespace
}  // namespace miravela
