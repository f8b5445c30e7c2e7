/*
 * Tests the e-mail alert model: how it builds a message from its settings, how photographs saved
 * while alerts are on are counted and mailed, and how a failed send beeps, keeps its count and is
 * retried on a doubling timer. A fake clock drives the model's timers while each send finishes in
 * real time, so tests call EsperarEnvio to step the clock until the model reports no send under
 * way. CorreoReal runs each case against a local test server in both implicit TLS and STARTTLS
 * modes and reads each received message back from files it writes. SinServidor points the model at
 * a free port with no listener, so every send fails.
 */
#include "alarm/mail/aviso_email.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <thread>
#include <vector>

#include "alarm/mail/servidor_prueba.h"
#include "base/fake_clock.h"
#include "base/version.h"
#include "support/fakes.h"

namespace miravela {
namespace {

using std::chrono::seconds;

// Both the settings and the test server take these values, so authentication succeeds unless a
// case overrides the password.
constexpr const char* kCuenta = "alarma@casa.test";
constexpr const char* kClave = "clave secreta";

AjustesEmail Ajustes(int porEnvio, int adjuntas) {
  AjustesEmail a;
  a.AsuntoCorreo = QString::fromUtf8("Movimiento en el salón");
  a.MensajeCorreo = QString::fromUtf8("Calle Mayor 5 — llamar al 112");
  a.CuentaCorreo = kCuenta;
  a.ClaveCorreo = kClave;
  // The empty entries sit between the two real copies; the envelope check in
  // TheNewestPhotographsArriveByteForByte expects only the two non-empty addresses to become
  // recipients.
  a.CopiaCorreo = {"vecino@casa.test", "", "", "", "hija@casa.test"};
  a.FotosPorEnvio = porEnvio;
  a.FotosAdjuntas = adjuntas;
  return a;
}

// Runs the model until the send under way ends: the clock moves 100 ms for every
// 10 ms of real time.
bool EsperarEnvio(AvisoEmail& aviso, FakeClock& clock, seconds maximo = seconds(15)) {
  // The limit is in real time, so a send that never ends fails the test instead of hanging it.
  const auto limite = std::chrono::steady_clock::now() + maximo;
  while (aviso.Enviando()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    clock.Advance(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The test expects AsuntoAutomatico to replace the fixed subject with whatever sonidoAlarma
// returns at compose time, even when that is empty.
TEST(ComponerAviso, FollowsTheSettings) {
  FakeClock clock;
  test::FakeBeeper beeper;
  QString sonido = "sirena.mp3";
  AvisoEmail aviso(EntornoAviso{.clock = clock, .beeper = beeper, .sonidoAlarma = [&] { return sonido; }});
  aviso.ajustes = Ajustes(10, 3);
  aviso.ajustes.CopiaCorreo = {};
  // Even with no copies the recipient field keeps the account followed by five separators, one for
  // each copy slot.
  EXPECT_EQ(aviso.ComponerAviso().Para, "alarma@casa.test; ; ; ; ; ");
  clsCDOmail m = aviso.ComponerAviso();
  EXPECT_EQ(m.Servidor, "smtp.gmail.com");
  EXPECT_EQ(m.Puerto, "465");
  EXPECT_FALSE(m.StartTls);
  EXPECT_TRUE(m.UseAutentificacion && m.SSL);
  EXPECT_EQ(m.Usuario, kCuenta);
  EXPECT_EQ(m.PassWord, kClave);
  EXPECT_EQ(m.De, kCuenta);
  EXPECT_EQ(m.Asunto, aviso.ajustes.AsuntoCorreo);
  // The body is the settings' message, five CRLF pairs, then a signature line carrying
  // VersionPrograma().
  EXPECT_EQ(m.Mensaje, aviso.ajustes.MensajeCorreo + "\r\n\r\n\r\n\r\n\r\nEnviado desde mi Miravela " +
                           VersionPrograma() + "\r\n\r\n");
  EXPECT_TRUE(m.Adjunto.isEmpty());
  aviso.ajustes.AsuntoAutomatico = 1;
  // Only slot 2 is filled, and the test expects it to become the attachment.
  aviso.FotosRecientes[2] = "/fotos/3.jpg";
  m = aviso.ComponerAviso();
  EXPECT_EQ(m.Asunto, "sirena.mp3");
  EXPECT_EQ(m.Adjunto, "/fotos/3.jpg");
  sonido.clear();
  // An empty sound name gives an empty subject; it does not fall back to AsuntoCorreo.
  EXPECT_EQ(aviso.ComponerAviso().Asunto, "");
}

// A mail alert over a real server: the fake clock drives the model's timers while the
// send runs on its own thread in real time.
class CorreoReal : public ::testing::TestWithParam<const char*> {
 protected:
  // Certificates are made once for the whole suite; if making them fails, certificados stays null
  // and every SetUp stops at its ASSERT_NE.
  static void SetUpTestSuite() {
    certificadosDir = new QTemporaryDir;
    auto c = test::CrearCertificados(certificadosDir->path());
    certificados = c ? new test::Certificados(*c) : nullptr;
  }
  static void TearDownTestSuite() {
    delete certificados;
    delete certificadosDir;
    certificados = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(certificados, nullptr) << "openssl could not make the certificates";
    fotos = dir.path() + QString::fromUtf8("/Imágenes");
    QDir().mkpath(fotos);
    // Each tick of this timer stands for one frame, so a rising count shows the loop kept running
    // while a send was under way.
    reloj.OnTimer = [this] { ++ticks; };
    reloj.SetEnabled(true);
  }

  bool StartTls() const { return QString(GetParam()) == "starttls"; }

  // The INI pairs that point the alerts at the local server and trust its authority.
  void Apuntar(int puerto, bool confiar = true) {
    QByteArray ini;
    for (int i = 0; i < 8; ++i) ini += "[X]\r\n\r\n";
    // The URL scheme follows the test parameter: smtp for STARTTLS, smtps for implicit TLS.
    ini += QByteArray("[SRVSMTP]\r\n") + (StartTls() ? "smtp" : "smtps") +
           "://127.0.0.1:" + QByteArray::number(puerto) + "\r\n";
    // Leaving this section out means the test authority is not trusted, which the
    // authority-not-trusted failure case relies on.
    if (confiar) ini += "[CASMTP]\r\n" + certificados->ca.toUtf8() + "\r\n";
    smtp = LeerConfiguracionSmtp(LeerValoresIni(ini, {}).Opcionales);
    smtp.tiempoMaximo = seconds(2);  // short enough for a test of a server that never answers
  }

  // Port 0 lets the server choose its own port; demora is the delay in seconds over each message.
  std::unique_ptr<test::ServidorPrueba> Servidor(int puerto = 0, double demora = 0) {
    auto s = std::make_unique<test::ServidorPrueba>(
        *certificados, test::OpcionesServidor{GetParam(), kCuenta, kClave, puerto, demora});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(s->Listo());
    return s;
  }

  // A photograph of bytes that a careless encoding would damage.
  QString Foto(int n) {
    // The file name puts n in two zero-padded digits and also contains spaces and parentheses,
    // inside a folder whose name is not ASCII.
    const QString ruta = fotos + QStringLiteral("/2026-12-10 (1200%1) %2.jpg").arg(n, 2, 10, QChar('0')).arg(n);
    QByteArray bytes("\xFF\xD8\xFF\xE0\r\n.\r\n\x00\x1A", 12);
    // The random tail, 3000 + 7n bytes long, gives each photograph its own length and content, so
    // a swapped or truncated attachment fails the byte comparison.
    for (int i = 0; i < 3000 + 7 * n; ++i) bytes.append(static_cast<char>(QRandomGenerator::global()->bounded(256)));
    test::WriteAll(ruta, bytes);
    return ruta;
  }

  bool EsperarEnvio() { return miravela::EsperarEnvio(aviso, clock); }

  static QByteArray Leer(const QString& ruta) { return test::ReadAll(ruta); }
  static QStringList Adjuntos(const QString& mensaje) {
    // Sorting by name makes the attachment order fixed, so whole lists can be compared.
    return QDir(mensaje + "/attachments").entryList(QDir::Files, QDir::Name);
  }

  // Static inline members are shared by every test of the suite, and across both parameter values.
  static inline QTemporaryDir* certificadosDir = nullptr;
  static inline test::Certificados* certificados = nullptr;

  QTemporaryDir dir;
  QString fotos;
  FakeClock clock;
  test::FakeBeeper beeper;
  ConfiguracionSmtp smtp;
  bool activo = true;
  ModelTimer reloj{clock, "TmrReloj", 100};  // stands for the frame loop
  int ticks = 0;
  AvisoEmail aviso{EntornoAviso{.clock = clock,
                                .beeper = beeper,
                                .smtp = [this] { return smtp; },
                                .sonidoAlarma = [] { return QString(); },
                                .activo = [this] { return activo; }}};
};

// With three photographs per send, the third save starts the send, and the mail icon is shown
// until it ends.
TEST_P(CorreoReal, TheNewestPhotographsArriveByteForByte) {
  auto servidor = Servidor();
  Apuntar(servidor->Puerto());
  aviso.ajustes = Ajustes(3, 3);
  QStringList rutas;
  for (int n = 1; n <= 3; ++n) {
    rutas << Foto(n);
    aviso.FotoGuardada(rutas.back());
  }
  EXPECT_TRUE(aviso.ImgMail.Visible);
  ASSERT_TRUE(EsperarEnvio());
  EXPECT_FALSE(aviso.ImgMail.Visible);
  EXPECT_EQ(aviso.UltimoError, "");
  EXPECT_EQ(beeper.beeps, 0);
  EXPECT_EQ(aviso.FotosSinEnviar, 0);
  ASSERT_TRUE(servidor->EsperarMensajes(1));
  const QString m = servidor->Mensajes()[0];

  ASSERT_EQ(Adjuntos(m).size(), 3);
  for (const QString& ruta : rutas) {
    const QString nombre = QFileInfo(ruta).fileName();
    EXPECT_EQ(Leer(m + "/attachments/" + nombre), Leer(ruta)) << nombre.toStdString();
  }
  EXPECT_EQ(QString::fromUtf8(Leer(m + "/subject.txt")), aviso.ajustes.AsuntoCorreo);
  QString cuerpo = QString::fromUtf8(Leer(m + "/body.txt"));
  cuerpo.replace("\r\n", "\n");
  EXPECT_EQ(cuerpo, QString(MensajeCorreo(aviso.ajustes)).replace("\r\n", "\n"));
  EXPECT_TRUE(cuerpo.contains("Enviado desde mi Miravela 11.23"));
  // The envelope lists the account first as sender and then as recipient, followed by the two
  // non-empty copies.
  EXPECT_EQ(QString::fromUtf8(Leer(m + "/envelope.txt")),
            "alarma@casa.test\nalarma@casa.test\nvecino@casa.test\nhija@casa.test\n");
  // The leading newline lets the header patterns, which all begin with a newline, also match the
  // first header line.
  const QString cabeceras = "\n" + QString::fromUtf8(Leer(m + "/headers.txt"));
  EXPECT_TRUE(cabeceras.contains("From: alarma@casa.test\n"));
  EXPECT_TRUE(cabeceras.contains("To: alarma@casa.test, vecino@casa.test, hija@casa.test\n"));
  EXPECT_TRUE(
      cabeceras.contains(QRegularExpression("\nDate: \\w{3}, \\d\\d \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\n")));
  EXPECT_TRUE(cabeceras.contains(QRegularExpression("\nMessage-ID: <[^@ ]+@casa\\.test>\n")));
}

// With one photograph per send and five attached, each save mails the newest photographs up to
// five; at n = 6 the loop expects photographs 2 to 6.
TEST_P(CorreoReal, EveryPhotographMailedOneFirstThenTheFiveNewest) {
  auto servidor = Servidor();
  Apuntar(servidor->Puerto());
  aviso.ajustes = Ajustes(1, 5);
  QStringList rutas;
  for (int n = 1; n <= 6; ++n) {
    rutas << Foto(n);
    aviso.FotoGuardada(rutas.back());
    ASSERT_TRUE(EsperarEnvio());
    ASSERT_TRUE(servidor->EsperarMensajes(n));
    const QStringList adjuntos = Adjuntos(servidor->Mensajes()[n - 1]);
    QStringList esperados;
    for (int i = std::max(0, n - 5); i < n; ++i) esperados << QFileInfo(rutas[i]).fileName();
    EXPECT_EQ(adjuntos, esperados) << "mail " << n;
  }
  EXPECT_EQ(beeper.beeps, 0);
}

TEST_P(CorreoReal, PhotographsSavedDuringASendWaitForItsEnd) {
  // The one-second delay keeps the first send under way long enough for the two later saves to
  // land during it.
  auto servidor = Servidor(0, 1.0);  // a server that takes a second over each message
  Apuntar(servidor->Puerto());
  aviso.ajustes = Ajustes(1, 5);
  aviso.FotoGuardada(Foto(1));
  ASSERT_TRUE(aviso.Enviando());
  aviso.FotoGuardada(Foto(2));
  aviso.FotoGuardada(Foto(3));
  // The count includes the two photographs saved during the send, not only the one that started
  // it.
  EXPECT_EQ(aviso.FotosSinEnviar, 3);
  ASSERT_TRUE(servidor->EsperarMensajes(1));
  // The first send took back only its own photograph; the two others went next.
  ASSERT_TRUE(EsperarEnvio());
  ASSERT_TRUE(servidor->EsperarMensajes(2));
  EXPECT_EQ(Adjuntos(servidor->Mensajes()[0]).size(), 1);
  // The second mail attaches the newest three photographs, since five may be attached and only
  // three exist.
  EXPECT_EQ(Adjuntos(servidor->Mensajes()[1]).size(), 3);
  EXPECT_EQ(aviso.FotosSinEnviar, 0);
  EXPECT_FALSE(aviso.Enviando());
}

TEST_P(CorreoReal, FailuresBeepKeepTheCountAndNeverStopTheFrameLoop) {
  auto servidor = Servidor();
  test::ServidorMudo mudo;
  const struct {
    const char* nombre;
    int puerto;
    QString clave;
    bool confiar;
  } casos[] = {
      {"wrong password", servidor->Puerto(), "otra clave", true},
      {"server that never answers", mudo.Puerto(), kClave, true},
      {"authority not trusted", servidor->Puerto(), kClave, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Apuntar(c.puerto, c.confiar);
    // Switching alerts on clears the count and the photograph slots, so every case starts from
    // zero and ends owing exactly one photograph.
    aviso.AlertasActivadas();
    aviso.ajustes = Ajustes(1, 5);
    aviso.ajustes.ClaveCorreo = c.clave;
    beeper.beeps = 0;
    const int antes = ticks;
    aviso.FotoGuardada(Foto(1));
    EXPECT_TRUE(aviso.ImgMail.Visible);
    ASSERT_TRUE(EsperarEnvio());
    // A rise in ticks shows the frame loop kept running, even in the case where the send held on
    // until its two-second time-out.
    EXPECT_GT(ticks, antes);
    EXPECT_FALSE(aviso.ImgMail.Visible);
    EXPECT_EQ(beeper.beeps, 2);  // one from the send, one from the alert
    EXPECT_EQ(aviso.FotosSinEnviar, 1);
    EXPECT_NE(aviso.UltimoError, "");
    EXPECT_TRUE(aviso.TmrReintento.Enabled());
  }
  // The silent server held its send for the whole time-out, while the loop ticked on.
  EXPECT_TRUE(servidor->Mensajes().isEmpty());
}

TEST_P(CorreoReal, AServerThatComesBackGetsTheAlertFromTheRetryTimer) {
  // No server is listening on this port yet, so the first send and the first retry both fail.
  const int puerto = test::PuertoLibre();
  Apuntar(puerto);
  aviso.ajustes = Ajustes(2, 5);
  aviso.FotoGuardada(Foto(1));
  aviso.FotoGuardada(Foto(2));
  ASSERT_TRUE(EsperarEnvio());
  EXPECT_EQ(beeper.beeps, 2);
  // The first retry waits 60 s, and each further failure doubles the wait, to 120 s here.
  EXPECT_EQ(aviso.TmrReintento.Interval(), 60 * 1000);
  clock.Advance(60 * 1000);  // the first retry finds nobody either
  ASSERT_TRUE(EsperarEnvio());
  EXPECT_EQ(beeper.beeps, 4);
  EXPECT_EQ(aviso.TmrReintento.Interval(), 2 * 60 * 1000);

  auto servidor = Servidor(puerto);
  const int ticksAntes = ticks;
  // Stopping 100 ms short shows that the retry timer has not fired yet; the last 100 ms fires it.
  clock.Advance(2 * 60 * 1000 - 100);
  EXPECT_FALSE(aviso.Enviando());
  clock.Advance(100);
  EXPECT_TRUE(aviso.Enviando());
  ASSERT_TRUE(EsperarEnvio());
  EXPECT_GT(ticks, ticksAntes);
  ASSERT_TRUE(servidor->EsperarMensajes(1));
  EXPECT_EQ(Adjuntos(servidor->Mensajes()[0]).size(), 2);
  EXPECT_EQ(aviso.FotosSinEnviar, 0);
  EXPECT_FALSE(aviso.TmrReintento.Enabled());
  // A successful retry adds no beeps and switches the retry timer off.
  EXPECT_EQ(beeper.beeps, 4);
}

TEST_P(CorreoReal, AnImmediateAlertTakesItsTurnAfterTheSendUnderWayAndTakesNoCountBack) {
  auto servidor = Servidor(0, 1.0);  // a server that takes a second over each message
  Apuntar(servidor->Puerto());
  aviso.ajustes = Ajustes(2, 5);
  std::vector<ResultadoEnvio> envios;
  aviso.EnvioTerminado.Subscribe([&](const ResultadoEnvio& r) { envios.push_back(r); });
  aviso.FotoGuardada(Foto(1));
  const QString segunda = Foto(2);
  aviso.FotoGuardada(segunda);
  ASSERT_TRUE(aviso.Enviando());
  aviso.FotoGuardada(Foto(3));  // counted during the send
  // The immediate alert is queued behind the send under way and carries only the photograph named
  // in the call.
  aviso.AvisoInmediato(QString::fromUtf8("Miravela: cámara sin imagen"), segunda);
  ASSERT_TRUE(servidor->EsperarMensajes(1));
  ASSERT_TRUE(EsperarEnvio());
  ASSERT_TRUE(servidor->EsperarMensajes(2));

  const QString m = servidor->Mensajes()[1];
  EXPECT_EQ(QString::fromUtf8(Leer(m + "/subject.txt")), QString::fromUtf8("Miravela: cámara sin imagen"));
  ASSERT_EQ(Adjuntos(m), QStringList{QFileInfo(segunda).fileName()});
  EXPECT_EQ(Leer(m + "/attachments/" + QFileInfo(segunda).fileName()), Leer(segunda));
  // The photograph saved during the first send is still owed, because neither send took it back.
  EXPECT_EQ(aviso.FotosSinEnviar, 1) << "the photograph saved during the first send still waits";
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_TRUE(envios[0].ok && envios[1].ok);
  EXPECT_EQ(envios[0].fotos, 2);
  // The immediate alert reports one photograph, its own attachment, without lowering the count.
  EXPECT_EQ(envios[1].fotos, 1);
  EXPECT_EQ(envios[1].asunto, QString::fromUtf8("Miravela: cámara sin imagen"));
  EXPECT_EQ(beeper.beeps, 0);
}

TEST_P(CorreoReal, AnImmediateAlertGoesWithoutAPhotographThatIsGone) {
  auto servidor = Servidor();
  Apuntar(servidor->Puerto());
  aviso.ajustes = Ajustes(10, 5);
  // The named file does not exist; the test expects the alert to go out anyway with no attachment
  // and without a beep.
  aviso.AvisoInmediato("Sin imagen", fotos + "/borrada.jpg");
  ASSERT_TRUE(EsperarEnvio());
  ASSERT_TRUE(servidor->EsperarMensajes(1));
  EXPECT_EQ(QString::fromUtf8(Leer(servidor->Mensajes()[0] + "/subject.txt")), "Sin imagen");
  EXPECT_TRUE(Adjuntos(servidor->Mensajes()[0]).isEmpty());
  EXPECT_EQ(beeper.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Tls, CorreoReal, ::testing::Values("implicit", "starttls"));

// A server where nobody listens: every send fails at once.
class SinServidor : public ::testing::Test {
 protected:
  SinServidor() {
    // The port comes from PuertoLibre and nothing is started on it, so every connection fails at
    // once.
    smtp.servidor = {"127.0.0.1", QString::number(test::PuertoLibre()), false};
    foto = dir.path() + "/foto.jpg";
    test::WriteAll(foto, "foto");
    aviso.ajustes = Ajustes(1, 1);
  }
  QTemporaryDir dir;
  QString foto;
  FakeClock clock;
  test::FakeBeeper beeper;
  ConfiguracionSmtp smtp;
  bool activo = true;
  AvisoEmail aviso{EntornoAviso{
      .clock = clock, .beeper = beeper, .smtp = [this] { return smtp; }, .activo = [this] { return activo; }}};
};

TEST_F(SinServidor, RetriesDoubleUpToHalfAnHourAndStopWhenAlertsGoOff) {
  aviso.FotoGuardada(foto);
  ASSERT_TRUE(EsperarEnvio(aviso, clock));
  std::vector<int> intervalos;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(aviso.TmrReintento.Enabled());
    intervalos.push_back(aviso.TmrReintento.Interval() / 1000);
    clock.Advance(aviso.TmrReintento.Interval());
    ASSERT_TRUE(aviso.Enviando());
    ASSERT_TRUE(EsperarEnvio(aviso, clock));
  }
  // Each interval doubles from 60 s until it would pass 1800 s: 960 doubled is 1920, so the last
  // two waits are capped at 1800 s.
  EXPECT_EQ(intervalos, (std::vector<int>{60, 120, 240, 480, 960, 1800, 1800}));
  // Two beeps for each of the eight failed sends: the first send and seven retries.
  EXPECT_EQ(beeper.beeps, 2 * 8);
  EXPECT_EQ(aviso.FotosSinEnviar, 1);

  activo = false;
  // With alerts off, the expiring retry timer starts no send and switches itself off.
  clock.Advance(30 * 60 * 1000);
  EXPECT_FALSE(aviso.Enviando());
  EXPECT_FALSE(aviso.TmrReintento.Enabled());
  EXPECT_EQ(beeper.beeps, 2 * 8);
}

TEST_F(SinServidor, AFailedImmediateAlertIsTriedAgainUntilAlertsGoOff) {
  std::vector<ResultadoEnvio> envios;
  aviso.EnvioTerminado.Subscribe([&](const ResultadoEnvio& r) { envios.push_back(r); });
  aviso.ajustes = Ajustes(10, 5);
  aviso.AvisoInmediato("Sin imagen", foto);
  ASSERT_TRUE(EsperarEnvio(aviso, clock));
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_FALSE(envios[0].ok);
  EXPECT_EQ(envios[0].asunto, "Sin imagen");
  EXPECT_NE(envios[0].error, "");
  EXPECT_EQ(beeper.beeps, 2);
  EXPECT_EQ(aviso.FotosSinEnviar, 0);
  // Although no photograph is owed, the failed immediate alert keeps the retry timer running.
  ASSERT_TRUE(aviso.TmrReintento.Enabled()) << "no photograph is owed, yet the alert is";
  clock.Advance(aviso.TmrReintento.Interval());
  ASSERT_TRUE(aviso.Enviando());
  ASSERT_TRUE(EsperarEnvio(aviso, clock));
  EXPECT_EQ(envios.size(), 2u);
  EXPECT_EQ(aviso.TmrReintento.Interval(), 2 * 60 * 1000);

  activo = false;
  // After AlertasDesactivadas, neither the retry timer nor a new immediate alert starts a send.
  aviso.AlertasDesactivadas();
  clock.Advance(30 * 60 * 1000);
  EXPECT_FALSE(aviso.Enviando());
  aviso.AvisoInmediato("Sin imagen", foto);
  EXPECT_FALSE(aviso.Enviando()) << "alerts are off";
  EXPECT_EQ(envios.size(), 2u);
}

TEST_F(SinServidor, SwitchingOnStartsAfreshAndOffCountsNothing) {
  aviso.ajustes = Ajustes(3, 2);
  aviso.FotoGuardada(foto);
  aviso.FotoGuardada(dir.path() + "/otra.jpg");
  EXPECT_EQ(aviso.FotosSinEnviar, 2);
  // Slots fill in save order from slot 0; with three per send, two saves start no send.
  EXPECT_EQ(aviso.FotosRecientes[0], foto);
  EXPECT_EQ(aviso.FotosRecientes[1], dir.path() + "/otra.jpg");
  EXPECT_EQ(aviso.FotosRecientes[2], "");
  activo = false;
  // While inactive, a save is neither counted nor stored, and it starts no send.
  aviso.FotoGuardada(foto);
  EXPECT_EQ(aviso.FotosSinEnviar, 2);
  EXPECT_FALSE(aviso.Enviando());
  activo = true;
  aviso.AlertasActivadas();
  EXPECT_EQ(aviso.FotosSinEnviar, 0);
  for (const QString& slot : aviso.FotosRecientes) EXPECT_EQ(slot, "");
}

TEST_F(SinServidor, NonNumericPortOrAMissingNewestPhotographSendNothingWithOneBeep) {
  smtp.servidor.puerto = "";
  aviso.FotoGuardada(foto);
  ASSERT_TRUE(EsperarEnvio(aviso, clock));
  // An empty port fails before any connection and gives a single beep, not the two of a failed
  // send, with an error that names the port.
  EXPECT_EQ(beeper.beeps, 1);
  EXPECT_TRUE(aviso.UltimoError.contains("Puerto"));

  aviso.AlertasActivadas();
  smtp.servidor.puerto = "25";
  // After the reset, this save owes one photograph; the newest file does not exist, so nothing is
  // sent, one beep sounds and the count stays at one.
  aviso.FotoGuardada(dir.path() + "/borrada.jpg");
  ASSERT_TRUE(EsperarEnvio(aviso, clock));
  EXPECT_EQ(beeper.beeps, 2);
  EXPECT_EQ(aviso.FotosSinEnviar, 1);
}

}  // namespace
}  // namespace miravela
