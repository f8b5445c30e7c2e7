#pragma once
// The watches the main window keeps over what could stop it without a word: the disk
// the photographs go to, and the camera itself.
#include "watch/camera_watch.h"
#include "watch/disk_guard.h"
#include "watch/free_space.h"
#include "watch/watch_settings.h"

namespace miravela {

struct Guardias {
  struct Avisos {
    Hook<void(const QString& carpetaDia)> liberado;
    Hook<void()> lleno;
    Hook<QImage()> fotograma;
    Hook<void(CameraWatchEvent)> camara;
  };

  Guardias(Clock& clock, const QString& carpetaImagenes, Avisos avisos)
      : disco({.clock = clock,
               .espacio = espacio,
               .carpetaImagenes = carpetaImagenes,
               .ajustes = ajustes,
               .liberado = std::move(avisos.liberado),
               .lleno = std::move(avisos.lleno)}),
        camara({.clock = clock,
                .ajustes = ajustes,
                .fotograma = std::move(avisos.fotograma),
                .avisar = std::move(avisos.camara)}) {}
  Guardias(const Guardias&) = delete;
  Guardias& operator=(const Guardias&) = delete;

  AjustesVigilancia ajustes;  // read with the configuration at start-up
  StorageFreeSpace espacio;
  DiskGuard disco;
  CameraWatch camara;
  // The frame the frame loop took last: while the loop runs, the watch looks at it
  // instead of asking the camera, which would decode a picture nobody else needs.
  QImage ultimoVisto;
};

}  // namespace miravela
