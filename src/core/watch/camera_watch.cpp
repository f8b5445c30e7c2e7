/*
 * Turns camera frames and a once-a-second timer into camera events. Visto feeds each new frame to
 * the lost-frames rule and the blank-picture rule, and Revisar, run by TmrVigia, polls the newest
 * frame and asks the lost rule whether the watch time has run out. Both read time through Ahora.
 * Vigilar must run on each connection to reset both rules and arm the timer.
 */
#include "watch/camera_watch.h"

#include <algorithm>

#include "watch/luma.h"

namespace miravela {

CameraWatch::CameraWatch(Entorno entorno)
    : TmrVigia(entorno.clock, QStringLiteral("TmrVigia"), kIntervaloVigia), e_(std::move(entorno)) {
  TmrVigia.OnTimer = [this] { Revisar(); };
}

std::int64_t CameraWatch::Ahora() {
  const QDateTime now = e_.clock.Now();
  // Time only moves forward, by at most kPasoMaximoMs per reading: readings 2 s apart add 2000 ms,
  // a jump of an hour adds 5000, and a clock set back adds 0.
  if (ultimaLectura_.isValid()) tiempo_ += std::clamp<std::int64_t>(ultimaLectura_.msecsTo(now), 0, kPasoMaximoMs);
  ultimaLectura_ = now;
  return tiempo_;
}

void CameraWatch::Vigilar(bool conectada) {
  conectada_ = conectada;
  hueco_ = true;  // the first frame is a return too: a slow stream outlasts the start's grace
  ultimoFotograma_ = 0;
  const std::int64_t limit = std::int64_t{e_.ajustes.vigiaSegundos} * 1000;
  lost_ = LostCameraRule(limit);
  covered_ = CoveredCameraRule(limit);
  if (conectada) lost_.Start(Ahora());
  TmrVigia.SetEnabled(conectada && limit > 0);
}

void CameraWatch::Visto(const QImage& frame) {
  if (!conectada_) return;
  if (frame.isNull()) {
    hueco_ = true;
    return;
  }
  // The same picture handed out again is no sign of life.
  if (frame.cacheKey() == ultimoFotograma_) return;
  ultimoFotograma_ = frame.cacheKey();
  const std::int64_t now = Ahora();
  if (lost_.Frame(now) == LostCameraRule::Change::Recovered) e_.avisar(CameraWatchEvent::Recuperada);
  if (hueco_) e_.avisar(CameraWatchEvent::Reanudada);
  hueco_ = false;
  if (covered_.Sample(now, MeasureLuma(frame).detail)) e_.avisar(CameraWatchEvent::Tapada);
}

void CameraWatch::Revisar() {
  if (const std::optional<QImage> frame = e_.fotograma()) Visto(*frame);
  // A watch time that runs out marks a gap, so the next frame back also reports Reanudada, and the
  // covered rule starts over.
  if (lost_.Check(Ahora()) != LostCameraRule::Change::Lost) return;
  hueco_ = true;
  covered_.Reset();
  e_.avisar(CameraWatchEvent::Perdida);
}

}  // namespace miravela
