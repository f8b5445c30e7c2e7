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
    Hook<std::optional<QImage>()> fotograma;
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
  // Whether the frame loop's last take gave a picture: while it does, the loop hands
  // the watch every frame, and the watch asking the camera as well would decode a
  // picture nobody else needs (and hold it, where the next frame could have gone).
  bool bucleConImagen = false;
};

}  // namespace miravela
