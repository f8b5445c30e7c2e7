#pragma once
// Alarm photographs: the frame stamped with date, time and camera tag, written as a
// JPEG into the day's folder, remembered for the e-mail alert.
#include <QImage>
#include <QString>
#include <functional>

#include "alarm/jpeg/jpeg_encoder.h"
#include "base/control.h"
#include "base/eventos.h"
#include "base/hook.h"
#include "base/model_timer.h"
#include "base/picture_box.h"

namespace miravela {

// Stamp sizes by canvas width in twips.
int TamanoSello(int anchoTwips);
// "yyyy-mm-dd (hh:mm:ss) TAG"
QString TextoSello(const QDateTime& cuando, const QString& etiqueta);
// "yyyy-mm-dd (hhmmss) N.jpg"
QString NombreFoto(const QDateTime& cuando, int contador);

class GrabadorFotos {
 public:
  struct Entorno {
    Clock& clock;
    const QString& carpetaImagenes;
    const QString& etiquetaCamara;
    const std::uint8_t& calidadJpeg;
    QString archivoTemporal;  // Recursos/PICTMP.bmp of this program folder
    // The full-size frame: the canvas the stamp is printed on, where it stays.
    PictureBox& lienzo;
    Hook<double()> twipsPorPixel;
    Hook<bool()> vistaVacia;      // no frame has arrived yet
    Hook<bool()> visionNocturna;  // refill the canvas from the brightened picture
    Hook<void()> rellenarDesdeNoche;
    Hook<bool()> enMarcha;  // start-up completed
    Hook<bool()> programadorActivo;
    Hook<int()> diasGuardar;
    Hook<void()> procesarEventos;
    // True while the disk has no room for a photograph: then none is written, not
    // even in part, and the next alarm tries again.
    Hook<bool()> sinSitio;
  };

  explicit GrabadorFotos(Entorno entorno) : e_(std::move(entorno)) { ImgRec.Visible = false; }

  // The alarm's zone-cell sound and similarity travel with the photograph to its listeners.
  void GuardarFoto(const QString& sonidoAlarma = {}, int similitud = 100);
  void DepurarCarpetas();

  Control ImgRec;  // the recording indicator, shown while a photograph is saved
  int ContadorFotos = 0;
  QString CarpetaDia;
  QString UltimaFoto;
  // Raised once a photograph is whole on disk; the mail alert keeps the newest ones.
  Event<FotoGuardada> Guardada;
  // Raised with the photograph's name when it could not be written.
  Event<QString> Fallida;

 private:
  void Sellar(QImage& lienzo, const QDateTime& cuando);
  Entorno e_;
  cJpeg jpeg_;  // kept, so its buffers serve every photograph
};

}  // namespace miravela

namespace miravela {

// The photograph through the image and the encoder, as the recorder writes it: no
// chroma subsampling, the given quality, no user comment. The file appears under its
// name only once whole, and never replaces one. False when nothing was written.
bool GuardarJpeg(cJpeg& jpeg, const QImage& foto, int calidad, const QString& ruta);

}  // namespace miravela
