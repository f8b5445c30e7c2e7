/*
 * Builds the detection objects in the order they depend on each other: the zone first, then the
 * tracker, which holds the zone, then the frame loop, which holds both. Their state questions are
 * lambdas that read rig members, so a test changes the objects' behaviour by setting plain fields
 * such as boton0.Appearance or entradas.alarma.
 */
#include "support/detect_rig.h"

namespace miravela::test {

DetectRig::DetectRig(QSize frame, FrameSource* camaraPropia) : camara(frame), escaner(frame) {
  // camaraConectada reads any non-zero Appearance as connected.
  boton0.Appearance = 1;  // camera connected
  // The buffer is 4 px larger each way than the frame, as the panel makes it.
  pictures.Picture4.SetSizePixels(frame.width() + 4, frame.height() + 4);
  muestra.Tag = QStringLiteral("16761024");
  zona = std::make_unique<ZonaVigilancia>(EntornoZona{
      .boton = boton7,
      .etiqueta = lblSensor7,
      .preview = pictures.Picture1,
      .carpetaRecursos = dir.path(),
      .mensajes = mensajes,
      .autoajuste = autoajuste,
      .alarmaElegida = [this] { return entradas.alarma; },
      .camaraConectada = [this] { return boton0.Appearance != 0; },
      .seguimientoActivo = [this] { return boton15.Appearance != 0; },
  });
  // The tracker reports the sliders' enabled state into slidersEnabled, and boton15's Appearance
  // tells the zone whether tracking is on.
  seguimiento = std::make_unique<SeguimientoObjeto>(EntornoSeguimiento{
      .preview = pictures.Picture1,
      .zona = *zona,
      .boton = boton15,
      .muestra = muestra,
      .etiquetasSensor = {&etiquetasSensor[0], &etiquetasSensor[1], &etiquetasSensor[2], &etiquetasSensor[3]},
      .habilitarSensores = [this](bool on) { slidersEnabled = on; },
      .autoajuste = autoajuste,
  });
  // A camera passed in replaces the synthetic one; the scanner is always synthetic.
  loop = std::make_unique<FrameLoop>(EntornoBucle{
      .pictures = pictures,
      .parametros = parametros,
      .zona = *zona,
      .seguimiento = *seguimiento,
      .camara = camaraPropia ? *camaraPropia : camara,
      .escaner = escaner,
      .autoajuste = autoajuste,
      .entradas = entradas,
      .pantalla = pantalla,
      .tmrReloj = tmrReloj,
      .tmrSleep = tmrSleep,
      .tmrGuardar = tmrGuardar,
      .clock = clock,
      .numeroCamara = QStringLiteral("3"),
      .locale = QLocale::c(),
  });
  // Ticks fire through tmrReloj as well as through Tick().
  tmrReloj.OnTimer = [this] { loop->TmrReloj_Timer(); };
}

}  // namespace miravela::test
