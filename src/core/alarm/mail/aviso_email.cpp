#include "alarm/mail/aviso_email.h"

#include <algorithm>

#include "base/folders.h"
#include "base/version.h"

namespace miravela {

QString ParaCorreo(const AjustesEmail& a) {
  QString para = a.CuentaCorreo;
  for (const QString& copia : a.CopiaCorreo) para += "; " + copia;
  return para;
}

QString MensajeCorreo(const AjustesEmail& a) {
  return a.MensajeCorreo + QString("\r\n").repeated(5) + "Enviado desde mi Miravela " + VersionPrograma() + "\r\n\r\n";
}

AvisoEmail::AvisoEmail(EntornoAviso entorno)
    : TmrEnvio(entorno.clock, "TmrEnvio", kRevisionMs),
      TmrReintento(entorno.clock, "TmrReintento", kPrimerReintentoMs),
      e_(std::move(entorno)) {
  ImgMail.Visible = false;
  TmrEnvio.OnTimer = [this] { TmrEnvio_Timer(); };
  TmrReintento.OnTimer = [this] { TmrReintento_Timer(); };
}

AvisoEmail::~AvisoEmail() {
  cancelar_ = true;
  if (envio_.valid()) envio_.wait();
}

int AvisoEmail::Adjuntas() const { return std::clamp(ajustes.FotosAdjuntas, 1, kFotosAdjuntasMaximo); }

void AvisoEmail::FotoGuardada(const QString& ruta) {
  if (!e_.activo()) return;
  const auto adjuntas = static_cast<std::size_t>(Adjuntas());
  std::move(FotosRecientes.begin() + 1, FotosRecientes.begin() + static_cast<std::ptrdiff_t>(adjuntas),
            FotosRecientes.begin());
  FotosRecientes[adjuntas - 1] = ruta;
  ++FotosSinEnviar;
  Siguiente();
}

clsCDOmail AvisoEmail::ComponerAviso() const {
  const ConfiguracionSmtp smtp = e_.smtp();
  clsCDOmail m;
  m.Servidor = smtp.servidor.host;
  m.Puerto = smtp.servidor.puerto;
  m.StartTls = smtp.servidor.startTls;
  m.CertificadosExtra = smtp.certificados;
  m.TiempoConexion = smtp.tiempoConexion;
  m.TiempoMaximo = smtp.tiempoMaximo;
  m.UseAutentificacion = true;
  m.SSL = true;
  m.Usuario = ajustes.CuentaCorreo;
  m.PassWord = ajustes.ClaveCorreo;
  m.Asunto = ajustes.AsuntoAutomatico != 0 ? e_.sonidoAlarma() : ajustes.AsuntoCorreo;
  m.Adjunto = FotosRecientes[static_cast<std::size_t>(Adjuntas() - 1)];
  m.De = ajustes.CuentaCorreo;
  m.Para = ParaCorreo(ajustes);
  m.Mensaje = MensajeCorreo(ajustes);
  m.FotosRecientes = FotosRecientes;
  return m;
}

clsCDOmail AvisoEmail::ComponerInmediato(const Inmediato& inmediato) const {
  clsCDOmail m = ComponerAviso();
  m.Asunto = inmediato.asunto;
  // A photograph gone since (pruned with its day) must not hold the message back.
  m.Adjunto = !inmediato.foto.isEmpty() && Existe(inmediato.foto) ? inmediato.foto : QString();
  m.FotosRecientes.fill(QString());
  m.FotosRecientes[0] = m.Adjunto;
  return m;
}

void AvisoEmail::EnviarAvisoEmail() {
  if (Enviando()) return;  // the photographs counted meanwhile wait for its end
  inmediatoEnCurso_.reset();
  Empezar(ComponerAviso(), FotosSinEnviar);
}

void AvisoEmail::AvisoInmediato(const QString& asunto, const QString& foto) {
  if (!e_.activo()) return;
  inmediato_ = Inmediato{asunto, foto};
  Siguiente();
}

void AvisoEmail::Siguiente() {
  if (Enviando() || !e_.activo()) return;
  if (inmediato_) {
    inmediatoEnCurso_ = std::exchange(inmediato_, std::nullopt);
    Empezar(ComponerInmediato(*inmediatoEnCurso_), 0);
  } else if (FotosSinEnviar >= ajustes.FotosPorEnvio) {
    EnviarAvisoEmail();
  }
}

void AvisoEmail::Empezar(clsCDOmail mail, int contadas) {
  ImgMail.Visible = true;
  mail.Cancelar = &cancelar_;
  contadasAlEmpezar_ = contadas;
  generacionEnvio_ = generacion_;
  // Set up on this thread, and only now: the TLS library it brings up holds a few
  // megabytes for the rest of the run, which a program that never mails should not pay.
  IniciarCurl();
  envio_ = std::async(std::launch::async, [mail = std::move(mail)]() mutable {
    const bool ok = mail.Enviar_Backup();
    return std::pair(ok, std::move(mail));
  });
  TmrEnvio.SetEnabled(true);
}

void AvisoEmail::TmrEnvio_Timer() {
  if (!envio_.valid() || envio_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  TmrEnvio.SetEnabled(false);
  const auto [ok, enviado] = envio_.get();
  Terminado(ok, enviado);
}

void AvisoEmail::Terminado(bool ok, const clsCDOmail& enviado) {
  ImgMail.Visible = false;
  UltimoError = ok ? QString() : enviado.Error;
  if (!ok)
    for (int i = 0; i <= enviado.Pitidos; ++i) e_.beeper.Beep();
  const std::optional<Inmediato> inmediato = std::exchange(inmediatoEnCurso_, std::nullopt);
  EnvioTerminado.Raise(
      ResultadoEnvio{.ok = ok, .asunto = enviado.Asunto, .fotos = enviado.Adjuntados, .error = enviado.Error});
  // A send from before alerts were switched off and on again counts for nothing, but
  // what the alerts owe since then may go now.
  if (generacionEnvio_ != generacion_ || !e_.activo()) return Siguiente();
  if (!ok) {
    if (inmediato && !inmediato_) inmediato_ = inmediato;
    return ProgramarReintento();
  }
  // Only what this send carried is taken back; photographs saved during it still count.
  FotosSinEnviar = std::max(0, FotosSinEnviar - contadasAlEmpezar_);
  CancelarReintentos();
  Siguiente();
}

void AvisoEmail::ProgramarReintento() {
  if (!inmediato_ && FotosSinEnviar < ajustes.FotosPorEnvio) return;
  TmrReintento.SetInterval(proximoReintentoMs_);
  TmrReintento.SetEnabled(true);
  proximoReintentoMs_ = std::min(2 * proximoReintentoMs_, kUltimoReintentoMs);
}

void AvisoEmail::CancelarReintentos() {
  TmrReintento.SetEnabled(false);
  proximoReintentoMs_ = kPrimerReintentoMs;
}

void AvisoEmail::TmrReintento_Timer() {
  TmrReintento.SetEnabled(false);
  if (!e_.activo()) return CancelarReintentos();
  Siguiente();  // a send under way decides at its end what comes next
}

void AvisoEmail::AlertasActivadas() {
  ++generacion_;
  FotosSinEnviar = 0;
  FotosRecientes.fill(QString());
  inmediato_.reset();
  CancelarReintentos();
}

void AvisoEmail::AlertasDesactivadas() {
  inmediato_.reset();
  CancelarReintentos();
}

}  // namespace miravela
