/*
 * Sends one alert message over SMTP through the loaded curl library. Enviar_Backup first checks
 * the route to the server, the port, the photographs and the recipients, reading each attachment
 * into memory, and only then touches the library. It builds one easy handle that always requires
 * TLS and verifies the peer and host, with optional extra authorities, timeouts and a progress
 * callback that aborts when Cancelar is set. The envelope, the headers and a MIME body follow: a
 * quoted-printable text part, then one base64 part per photograph. Every failure goes through one
 * lambda that records the beeps and the message and returns false.
 */
#include "alarm/mail/cls_cdo_mail.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "alarm/mail/curl_library.h"
#include "alarm/mail/mensaje_smtp.h"
#include "alarm/mail/ruta_red.h"
#include "base/folders.h"

namespace miravela {
namespace {

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Lista = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using Mime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

// An attachment held in memory: its file name in UTF-8 and the whole file, read before any
// connection opens.
struct ArchivoAdjunto {
  QByteArray nombre;
  QByteArray datos;
};

// Owns a curl_slist built with the loaded library's functions, freed together with this object.
class Cabeceras {
 public:
  explicit Cabeceras(const CurlLibrary& c) : c_(c), lista_(nullptr, c.slist_free_all) {}
  // slist_append returns the new head, which already contains the old nodes, so the old pointer is
  // released rather than freed; on a null return the line is dropped and the list stays as it was.
  void Agregar(const QByteArray& linea) {
    curl_slist* next = c_.slist_append(lista_.get(), linea.constData());
    if (next) {
      (void)lista_.release();
      lista_.reset(next);
    }
  }
  curl_slist* get() const { return lista_.get(); }

 private:
  const CurlLibrary& c_;
  Lista lista_;
};

// Removes CR and LF so a value put into a header or the envelope cannot begin a new header line.
QByteArray SinSaltos(const QString& texto) {
  QString limpio = texto;
  limpio.remove('\r').remove('\n');
  return limpio.toUtf8();
}

// The current milliseconds and 64 random bits, both in base 36 and joined by a dot, for the
// Message-ID.
QByteArray Unico() {
  std::random_device azar;
  const quint64 valor = (static_cast<quint64>(azar()) << 32) | azar();
  return QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + '.' + QByteArray::number(valor, 36);
}

// A non-zero return makes curl abort the transfer; with no flag the send is never cut short.
int Progreso(void* cancelar, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(cancelar);
  return flag && flag->load() ? 1 : 0;
}

// Case-insensitive, so "A.JPG" gives image/jpeg; any other extension gives
// application/octet-stream.
QByteArray TipoArchivo(const QByteArray& nombre) {
  const QByteArray lower = nombre.toLower();
  return lower.endsWith(".jpg") || lower.endsWith(".jpeg") ? "image/jpeg" : "application/octet-stream";
}

// The system's authorities followed by the user's, so a private server's authority is
// trusted without distrusting anyone the system trusts.
std::optional<QByteArray> Autoridades(const CurlLibrary& c, CURL* easy, const QString& extra) {
  QFile archivo(extra);
  if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray pem = archivo.readAll();
  char* sistema = nullptr;
  // When the handle reports no default authority file, only the user's authorities are trusted.
  if (c.easy_getinfo(easy, CURLINFO_CAINFO, &sistema) == CURLE_OK && sistema) {
    QFile propias(QFile::decodeName(sistema));
    if (propias.open(QIODevice::ReadOnly)) pem = propias.readAll() + '\n' + pem;
  }
  return pem;
}

}  // namespace

bool clsCDOmail::Enviar_Backup() {
  // Cleared first so each send reports only its own outcome.
  Pitidos = 0;
  Adjuntados = 0;
  Error.clear();
  auto fallo = [this](int pitidos, const QString& error) {
    Pitidos = pitidos;
    Error = error;
    return false;
  };
  if (!HayRutaHacia(Servidor)) return fallo(1, QStringLiteral("Sin conexión con %1").arg(Servidor));
  bool numerico = false;
  const int puerto = Puerto.toInt(&numerico);
  // Accepts only a whole number from 1 to 65535: "587" passes, while "smtp" and "0" fail.
  if (!numerico || puerto < 1 || puerto > 65535) return fallo(0, QStringLiteral("Puerto no válido: %1").arg(Puerto));

  std::vector<ArchivoAdjunto> adjuntos;
  if (!Adjunto.isEmpty()) {
    if (!Existe(Adjunto)) return fallo(0, QStringLiteral("No existe %1").arg(Adjunto));
    for (const QString& ruta : FotosRecientes) {
      if (ruta.isEmpty()) continue;
      QFile archivo(ruta);
      // An older photograph removed with its day folder does not hold back the newest ones.
      if (!archivo.open(QIODevice::ReadOnly)) {
        if (ruta == Adjunto) return fallo(0, QStringLiteral("No se puede leer %1").arg(ruta));
        continue;
      }
      adjuntos.push_back({QFileInfo(ruta).fileName().toUtf8(), archivo.readAll()});
    }
  }
  // Counts the files actually read, which may be fewer than the non-empty slots.
  Adjuntados = static_cast<int>(adjuntos.size());
  const QStringList destinatarios = Destinatarios(Para);
  if (destinatarios.isEmpty()) return fallo(1, QStringLiteral("Sin destinatarios"));

  const CurlLibrary* biblioteca = CurlLibrary::Get();
  if (!biblioteca) return fallo(1, QStringLiteral("No se puede cargar la biblioteca de correo"));
  const CurlLibrary& c = *biblioteca;
  Easy easy(c.easy_init(), c.easy_cleanup);
  if (!easy) return fallo(1, QStringLiteral("Sin memoria para el envío"));
  CURL* h = easy.get();
  char mensajeError[CURL_ERROR_SIZE] = {};
  c.easy_setopt(h, CURLOPT_ERRORBUFFER, mensajeError);
  c.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);

  // An IPv6 literal is bracketed for the URL: "::1" becomes "[::1]".
  const QString host = Servidor.contains(':') ? '[' + Servidor + ']' : Servidor;
  const QByteArray url = ((StartTls ? "smtp://" : "smtps://") + host + ':' + QString::number(puerto)).toUtf8();
  c.easy_setopt(h, CURLOPT_URL, url.constData());
  c.easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  c.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Declared outside the branch because CURL_BLOB_NOCOPY has curl read this buffer in place, so it
  // must outlive easy_perform.
  QByteArray autoridades;
  if (!CertificadosExtra.isEmpty()) {
    auto pem = Autoridades(c, h, CertificadosExtra);
    if (!pem) return fallo(1, QStringLiteral("No se puede leer %1").arg(CertificadosExtra));
    autoridades = std::move(*pem);
    curl_blob blob{autoridades.data(), static_cast<size_t>(autoridades.size()), CURL_BLOB_NOCOPY};
    c.easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
  }
  c.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(TiempoConexion.count()));
  c.easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(TiempoMaximo.count()));
  c.easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(TiempoMaximo.count()));
  // The transfer callback runs only with progress reporting switched on.
  c.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  c.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progreso);
  c.easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(Cancelar));

  const QByteArray usuario = Usuario.toUtf8(), clave = PassWord.toUtf8();
  if (UseAutentificacion) {
    c.easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
    c.easy_setopt(h, CURLOPT_PASSWORD, clave.constData());
  }

  const QByteArray remitente = "<" + SinSaltos(De) + ">";
  c.easy_setopt(h, CURLOPT_MAIL_FROM, remitente.constData());
  Cabeceras sobre(c);
  for (const QString& d : destinatarios) sobre.Agregar("<" + SinSaltos(d) + ">");
  c.easy_setopt(h, CURLOPT_MAIL_RCPT, sobre.get());

  Cabeceras cabeceras(c);
  // For SMTP, curl takes the message's top-level headers from this option.
  cabeceras.Agregar("Date: " + CabeceraFecha(QDateTime::currentDateTime()));
  cabeceras.Agregar("From: " + SinSaltos(De));
  cabeceras.Agregar("To: " + SinSaltos(destinatarios.join(", ")));
  cabeceras.Agregar("Subject: " + TextoCabecera(Asunto));
  cabeceras.Agregar("Message-ID: " + IdentificadorMensaje(De, Unico()));
  cabeceras.Agregar("MIME-Version: 1.0");
  c.easy_setopt(h, CURLOPT_HTTPHEADER, cabeceras.get());

  Mime mime(c.mime_init(h), c.mime_free);
  const QByteArray cuerpo = Mensaje.toUtf8();
  curl_mimepart* texto = c.mime_addpart(mime.get());
  c.mime_data(texto, cuerpo.constData(), static_cast<size_t>(cuerpo.size()));
  c.mime_type(texto, "text/plain; charset=UTF-8");
  c.mime_encoder(texto, "quoted-printable");
  for (const ArchivoAdjunto& a : adjuntos) {
    curl_mimepart* parte = c.mime_addpart(mime.get());
    c.mime_data(parte, a.datos.constData(), static_cast<size_t>(a.datos.size()));
    c.mime_filename(parte, a.nombre.constData());
    c.mime_type(parte, TipoArchivo(a.nombre).constData());
    c.mime_encoder(parte, "base64");
  }
  c.easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

  const CURLcode resultado = c.easy_perform(h);
  // The detailed error buffer is preferred, and the generic text for the code is used when it is
  // empty.
  if (resultado != CURLE_OK)
    return fallo(1, QString::fromUtf8(mensajeError[0] ? mensajeError : c.easy_strerror(resultado)));
  return true;
}

// Only forces the library to load; a failed load is reported by the next send.
void IniciarCurl() { (void)CurlLibrary::Get(); }

}  // namespace miravela
