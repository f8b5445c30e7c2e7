// The e-mail alert in the running main-window model: button 6 with its dialog, "alerts
// on" restored at start-up, and an alarm of the camera that reaches a real SMTP server.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <thread>

#include "alarm/mail/aviso_email.h"
#include "alarm/mail/form3.h"
#include "alarm/mail/servidor_prueba.h"
#include "app/form1.h"
#include "base/fake_clock.h"
#include "base/registro_ajustes.h"
#include "support/fakes.h"
#include "support/synthetic_frame_source.h"

namespace miravela {
namespace {

// The local test server is built with this same account and password, so only this pair can log
// in.
constexpr const char* kCuenta = "alarma@casa.test";
constexpr const char* kClave = "clave secreta";

// The dialog as a user works it: what they do is the test's.
class VentanaCorreoFalsa : public VentanaForm3 {
 public:
  // Stands in for the modal dialog. It counts the openings and records the account field (index 2)
  // as the dialog was filled, then lets `accion` play the user.
  void MostrarModal(Form3& form) override {
    ++mostrado;
    cuentaMostrada = form.TxtCall[2].Text;
    accion(form);
  }
  // By default the user presses Escape, so a test that sets no action closes the dialog without
  // saving.
  std::function<void(Form3&)> accion = [](Form3& form) { form.Escape(); };
  int mostrado = 0;
  QString cuentaMostrada;
};

// Types the settings into the fields and picks the two counts, as a user would.
void Escribir(Form3& form, const AjustesEmail& a) {
  // The order follows the field indexes: subject, message, account, password, then the five copy
  // addresses.
  const QString textos[] = {a.AsuntoCorreo,   a.MensajeCorreo,  a.CuentaCorreo,   a.ClaveCorreo,   a.CopiaCorreo[0],
                            a.CopiaCorreo[1], a.CopiaCorreo[2], a.CopiaCorreo[3], a.CopiaCorreo[4]};
  // An ASSERT inside a void helper returns only from Escribir, not from the test that called it.
  for (int i = 0; i < Form3::kCampos; ++i) ASSERT_TRUE(form.TxtCall_Change(i, textos[i]));
  form.CboImagen.SetText(TextoFotos(a.FotosPorEnvio));
  form.CboRedial.SetText(TextoFotos(a.FotosAdjuntas));
}

// One photograph per send and five attached; the cases below change only the account and the
// password.
AjustesEmail Ajustes(const QString& cuenta, const QString& clave) {
  AjustesEmail a;
  a.AsuntoCorreo = QString::fromUtf8("Movimiento en el salón");
  a.MensajeCorreo = "Calle Mayor 5";
  a.CuentaCorreo = cuenta;
  a.ClaveCorreo = clave;
  a.FotosPorEnvio = 1;
  a.FotosAdjuntas = 5;
  return a;
}

class MailWindow : public ::testing::Test {
 protected:
  // The desktop points at the temporary folder, and the camera gets a plain 320×240 frame so
  // start-up finds a picture.
  MailWindow() {
    fakes.desktop.path = dir.path();
    camera.frame = QImage(320, 240, QImage::Format_RGB32);
    camera.frame.fill(Qt::darkCyan);
  }

  std::unique_ptr<Form1> Make() {
    auto form = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                                  .services = fakes.services(),
                                                  .programa = ProgramFolder{"1", dir.path()},
                                                  .camara = camera,
                                                  .pantalla = screen,
                                                  .ventanaCorreo = &ventana});
    // Form_Load runs here, so every test sees the window after start-up, including any alert state
    // restored from the files.
    form->Form_Load();
    return form;
  }
  QString Nml() const { return dir.path() + "/Recursos/Miravela.NML"; }
  // The user presses button 6 and confirms the dialog with an account and a password.
  void ActivarAlertas(Form1& form) {
    // Typing a valid account and password and confirming with kAceptar is the path that leaves
    // button 6 pressed.
    ventana.accion = [](Form3& f) {
      Escribir(f, Ajustes(kCuenta, kClave));
      f.LblCall_Click(Form3::kAceptar);
    };
    form.Botones.PctBoton_Click(kBotonEmail);
  }

  QTemporaryDir dir;
  FakeClock clock;
  test::FakeServices fakes;
  test::FakeCamera camera;
  test::FakeScreen screen;
  VentanaCorreoFalsa ventana;
};

TEST_F(MailWindow, ButtonSixShowsTheSavedSettingsAndStaysOnOnlyWhenConfirmedWithAccountAndPassword) {
  const struct {
    const char* caso;
    QString cuenta, clave;
    bool confirmar;
    bool activas, guardado;
  } casos[] = {
      {"confirmed", kCuenta, kClave, true, true, true},
      {"confirmed with an empty password", kCuenta, "", true, false, true},
      {"confirmed with a blank account", "   ", kClave, true, false, true},
      {"Escape after edits", kCuenta, kClave, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto form = Make();
    // The earlier settings use 20 photographs per send, so a saved file reads back 1 and an
    // unsaved one still reads 20.
    AjustesEmail anterior = Ajustes("antes@casa.test", "vieja");
    anterior.FotosPorEnvio = 20;
    ASSERT_TRUE(GuardarAvisoEmail(Nml(), anterior));
    const QByteArray nmlAntes = test::ReadAll(Nml());
    AvisoEmail& aviso = form->aviso();
    // A pending count and a recent photograph are set before the click, to show they are cleared
    // however the dialog ends.
    aviso.FotosSinEnviar = 7;
    aviso.FotosRecientes[0] = dir.path() + "/vieja.jpg";
    const AjustesEmail nuevos = Ajustes(c.cuenta, c.clave);
    ventana.accion = [&](Form3& f) {
      Escribir(f, nuevos);
      if (c.confirmar)
        f.LblCall_Click(Form3::kAceptar);
      else
        f.Escape();
    };
    ventana.mostrado = 0;
    // A help caption is set beforehand so its reset to the rest text can be seen.
    form->Botones.LblAyuda.Caption = "Activar Aviso por E-MAIL";

    form->Botones.PctBoton_Click(kBotonEmail);
    EXPECT_EQ(ventana.mostrado, 1);
    EXPECT_EQ(ventana.cuentaMostrada, "antes@casa.test") << "the dialog is filled from the file";
    EXPECT_EQ(form->Botones.Pulsado(kBotonEmail), c.activas);
    EXPECT_EQ(form->Botones.PctBoton[kBotonEmail].BackColor, kColorReposo);
    // Confirming writes the file even when a missing password or a blank account leaves the alerts
    // off. Only Escape keeps the old bytes.
    EXPECT_EQ(test::ReadAll(Nml()) != nmlAntes, c.guardado);
    AjustesEmail leidos;
    CargarAvisoEmail(Nml(), leidos);
    // The saved account is compared after trimming, so the blank case reads back as
    // QuitarEspacios("   ").
    EXPECT_EQ(leidos.CuentaCorreo, c.guardado ? QuitarEspacios(c.cuenta) : "antes@casa.test");
    EXPECT_EQ(leidos.FotosPorEnvio, c.guardado ? 1 : 20);
    // However it closed, counting starts again from nothing and the hints are hidden.
    EXPECT_EQ(aviso.FotosSinEnviar, 0);
    EXPECT_EQ(aviso.FotosRecientes[0], "");
    EXPECT_EQ(form->Botones.LblAyuda.Caption, ButtonBar::TextoAyudaReposo());
  }
}

TEST_F(MailWindow, ButtonSixWhilePressedSwitchesOffWithoutTheDialog) {
  auto form = Make();
  ActivarAlertas(*form);
  ASSERT_TRUE(form->Botones.Pulsado(kBotonEmail));

  // A click while the button is pressed switches the alerts off without opening the dialog, so the
  // show count stays at 1.
  form->Botones.PctBoton_Click(kBotonEmail);
  EXPECT_FALSE(form->Botones.Pulsado(kBotonEmail));
  EXPECT_EQ(ventana.mostrado, 1);
  // Off, the camera's own alarm mails nothing.
  form->Subsistemas.AvisoEmailInmediato(QString::fromUtf8("Miravela: cámara sin imagen"));
  EXPECT_FALSE(form->aviso().Enviando());
}

TEST_F(MailWindow, AlertsOnAreRestoredAtStartUpWithoutTheDialogWhenTheSettingsCanSend) {
  {
    auto form = Make();
    ActivarAlertas(*form);
    ASSERT_TRUE(form->Botones.Pulsado(kBotonEmail));
    // Form_Unload stores the pressed state. The third record (index 2) of the SNR file is then
    // expected to hold 1 in Campo5.
    form->Form_Unload();
  }
  ASSERT_EQ(LeerRegistros(dir.path() + "/Recursos/Miravela.SNR", 3)->at(2).Campo5, 1);
  const QByteArray nml = test::ReadAll(Nml());
  const struct {
    const char* caso;
    bool conArchivo;
    bool activas;
  } casos[] = {
      {"settings file in place", true, true},
      {"settings file lost since", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Before each start the same settings bytes are put back or the file is removed, so only the
    // file's presence differs between the cases.
    if (c.conArchivo)
      test::WriteAll(Nml(), nml);
    else
      QFile::remove(Nml());
    ventana.mostrado = 0;
    auto form = Make();
    EXPECT_EQ(ventana.mostrado, 0);
    EXPECT_EQ(form->Botones.Pulsado(kBotonEmail), c.activas);
    // Without the file, the account is empty, the count falls back to kFotosPorEnvioDefecto, and
    // the button stays up even though SNR says on.
    EXPECT_EQ(form->aviso().ajustes.CuentaCorreo, c.conArchivo ? kCuenta : "");
    EXPECT_EQ(form->aviso().ajustes.FotosPorEnvio, c.conArchivo ? 1 : kFotosPorEnvioDefecto);
  }
}

// An alarm of the running program, from the camera's frame to a real mail server on
// 127.0.0.1 trusted through the INI, in both kinds of TLS.
class MailRoad : public MailWindow, public ::testing::WithParamInterface<const char*> {
 protected:
  // The certificates are made once for the whole suite. If making them fails, `certificados` stays
  // null and each test stops at its first assertion.
  static void SetUpTestSuite() {
    certificadosDir = new QTemporaryDir;
    auto c = test::CrearCertificados(certificadosDir->path());
    certificados = c ? new test::Certificados(*c) : nullptr;
  }
  // Frees what SetUpTestSuite made and nulls `certificados`.
  static void TearDownTestSuite() {
    delete certificados;
    delete certificadosDir;
    certificados = nullptr;
  }

  // The sixteen lines a first run writes, then the pairs that point the alerts at the
  // local server and trust its authority.
  void EscribirIni(int puerto) {
    QDir().mkpath(dir.path() + "/Recursos");
    // The INI is CRLF text: each bracketed key is followed by one value line, and the five folder
    // and plugin keys get empty values.
    QByteArray ini = "[TAGCAM]\r\nC1\r\n";
    for (const char* clave : {"DIRIMG", "DIRALR", "DIRSND", "DIRFND", "PLUGIN"})
      ini += QByteArray("[") + clave + "]\r\n\r\n";
    ini += "[EFESND]\r\n7\r\n[RESJPG]\r\n75\r\n";
    // The "starttls" parameter picks the smtp scheme and anything else picks smtps, so the two
    // instances cover both TLS modes.
    ini += QByteArray("[SRVSMTP]\r\n") + (QByteArray(GetParam()) == "starttls" ? "smtp" : "smtps") +
           "://127.0.0.1:" + QByteArray::number(puerto) + "\r\n";
    // [CASMTP] carries the authority from the generated certificates, so the client can accept the
    // test server.
    ini += "[CASMTP]\r\n" + certificados->ca.toUtf8() + "\r\n";
    test::WriteAll(dir.path() + "/Recursos/Miravela.INI", ini);
  }

  // Runs the model until the send under way ends: the clock moves 100 ms for every
  // 10 ms of real time.
  bool EsperarEnvio(Form1& form) {
    // A 20-second wall-clock limit: returns false if the send never ends, so the caller's ASSERT
    // fails instead of hanging.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (form.aviso().Enviando()) {
      if (std::chrono::steady_clock::now() > limite) return false;
      // Each 10 ms real pause is paired with 100 ms on the fake clock, so the model's timers keep
      // ticking while the network work takes real time.
      clock.Advance(100);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // These statics are inline, so the pointers need no definition outside the class.
  static inline QTemporaryDir* certificadosDir = nullptr;
  static inline test::Certificados* certificados = nullptr;
};

TEST_P(MailRoad, AnAlarmPhotographArrivesAsARealMessageWithItsBytes) {
  ASSERT_NE(certificados, nullptr) << "openssl could not make the certificates";
  // The server runs in the TLS mode named by the parameter and accepts only kCuenta with kClave.
  test::ServidorPrueba servidor(*certificados, {GetParam(), kCuenta, kClave});
  ASSERT_TRUE(servidor.Listo());
  EscribirIni(servidor.Puerto());
  SyntheticFrameSource escena(QSize(320, 240));
  camera.frame = escena.Render();
  auto form = Make();
  ActivarAlertas(*form);
  ASSERT_TRUE(form->Botones.Pulsado(kBotonEmail));
  form->Botones.PctBoton_Click(kBotonCamara);
  ASSERT_TRUE(form->TmrReloj.Enabled());

  // The day folder is named by the fake clock's date.
  const QString hoy = form->config.CarpetaImagenes + "/2026-12-10";
  // 6000 ms of an unchanged scene covers the grace period, so no photograph is expected yet.
  clock.Advance(6000);  // the grace period over a still room
  EXPECT_TRUE(QDir(hoy).entryList(QDir::Files).isEmpty());

  // A 140×110 rectangle covers 15400 of 76800 points, about a fifth of the frame.
  escena.AddObject(QRect(90, 60, 140, 110), 0x2020E0);  // someone steps in
  camera.frame = escena.Render();
  // The send gets at most 20 ticks of 100 ms (2 s of model time) to start.
  for (int i = 0; i < 20 && !form->aviso().Enviando(); ++i) clock.Advance(100);
  ASSERT_TRUE(form->aviso().Enviando()) << "the alarm's photograph started no send";
  EXPECT_TRUE(form->aviso().ImgMail.Visible);
  ASSERT_TRUE(EsperarEnvio(*form));
  EXPECT_FALSE(form->aviso().ImgMail.Visible);
  EXPECT_EQ(form->aviso().UltimoError, "");
  EXPECT_EQ(fakes.beeper.beeps, 0);

  const QStringList fotos = QDir(hoy).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(fotos.size(), 1) << "one alarm, one photograph";
  ASSERT_TRUE(servidor.EsperarMensajes(1));
  const QString mensaje = servidor.Mensajes()[0];
  // The server keeps each message in a folder holding attachments/ and subject.txt. The attachment
  // names must equal the day's photographs, and the bytes must match.
  EXPECT_EQ(QDir(mensaje + "/attachments").entryList(QDir::Files), fotos);
  const QByteArray foto = test::ReadAll(hoy + "/" + fotos[0]);
  ASSERT_FALSE(foto.isEmpty());
  EXPECT_EQ(test::ReadAll(mensaje + "/attachments/" + fotos[0]), foto);
  EXPECT_EQ(QString::fromUtf8(test::ReadAll(mensaje + "/subject.txt")), QString::fromUtf8("Movimiento en el salón"));
  // A sent message is journalled with its subject and photograph count between tabs.
  EXPECT_TRUE(QString::fromUtf8(test::ReadAll(dir.path() + "/Recursos/Miravela.LOG"))
                  .contains(QString::fromUtf8("\tCORREO ENVIADO\tMovimiento en el salón (1 Foto)\n")));

  // The camera's own alarm goes at once, with the newest photograph.
  form->Subsistemas.AvisoEmailInmediato(QString::fromUtf8("Miravela: cámara sin imagen"));
  ASSERT_TRUE(EsperarEnvio(*form));
  ASSERT_TRUE(servidor.EsperarMensajes(2));
  const QString segundo = servidor.Mensajes()[1];
  EXPECT_EQ(QString::fromUtf8(test::ReadAll(segundo + "/subject.txt")),
            QString::fromUtf8("Miravela: cámara sin imagen"));
  EXPECT_EQ(test::ReadAll(segundo + "/attachments/" + fotos[0]), foto);
}

// Runs MailRoad once with "implicit" and once with "starttls".
INSTANTIATE_TEST_SUITE_P(Tls, MailRoad, ::testing::Values("implicit", "starttls"));

TEST_F(MailWindow, AFailedSendIsInTheJournalWithItsReason) {
  QDir().mkpath(dir.path() + "/Recursos");
  // Nobody listens on this port of 127.0.0.1.
  QByteArray ini = "[TAGCAM]\r\nC1\r\n";
  // Placeholder pairs under a made-up key fill the lines ahead of [SRVSMTP], and the server value
  // is a bare host:port with no scheme.
  for (int i = 0; i < 7; ++i) ini += "[X]\r\n\r\n";
  // PuertoLibre gives a port with no listener, so the connection cannot be made.
  ini += "[SRVSMTP]\r\n127.0.0.1:" + QByteArray::number(test::PuertoLibre()) + "\r\n";
  test::WriteAll(dir.path() + "/Recursos/Miravela.INI", ini);
  auto form = Make();
  ActivarAlertas(*form);
  form->Subsistemas.AvisoEmailInmediato("Prueba");
  ASSERT_TRUE(form->aviso().Enviando());
  // The same clock-driven wait as EsperarEnvio, here with a 15-second limit.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (form->aviso().Enviando() && std::chrono::steady_clock::now() < limite) {
    clock.Advance(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(form->aviso().Enviando());
  const QString diario = QString::fromUtf8(test::ReadAll(dir.path() + "/Recursos/Miravela.LOG"));
  // The reason follows the colon. No photograph was taken, hence "0 Fotos".
  EXPECT_TRUE(diario.contains("\tCORREO FALLIDO\tPrueba (0 Fotos): ")) << diario.toStdString();
  EXPECT_FALSE(diario.contains("CORREO ENVIADO"));
  // The failure is expected to beep twice and leave the retry timer running.
  EXPECT_EQ(fakes.beeper.beeps, 2);
  EXPECT_TRUE(form->aviso().TmrReintento.Enabled()) << "the camera's alarm is tried again";
}

}  // namespace
}  // namespace miravela
