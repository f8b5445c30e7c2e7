/*
 * Builds a Sensores under test from fakes owned by the rig. The window-state callbacks log each
 * restore step in `pasos` and flip rig flags or button looks. Sounds, similarity readings,
 * hidden-button counts and random draws are routed through rig fields that tests preset or
 * inspect. PulsarBoton acts as the button actions.
 */
#include "support/sensors_rig.h"

namespace miravela::test {

// An empty folder falls back to the temporary dir's path, which works because `dir` is declared,
// and so constructed, before `carpeta`.
SensorsRig::SensorsRig(QString folder, ScreenGrabber* grabberReal) : carpeta(folder.isEmpty() ? dir.path() : folder) {
  picture4.SetSizePixels(644, 484);
  botones[4].Visible = false;
  EstadosVentana estados{
      .estadoInicio = [this] { return estadoInicio; },
      .modoReducido = [this] { return reducida; },
      .reducirVentana =
          [this] {
            pasos.push_back("reducir");
            reducida = true;
          },
      .activarZona =
          [this] {
            pasos.push_back("zona");
            botones[7].Appearance = 1;
          },
      .cargarProgramacion = [this] { pasos.push_back("programacion"); },
      .alarmaInversa = [this] { return inversa; },
      .activarAlarmaInversa =
          [this] {
            pasos.push_back("inversa");
            inversa = true;
          },
      .activarAvisoEmail =
          [this] {
            pasos.push_back("email");
            botones[6].Appearance = 1;
          },
  };
  // A non-null grabberReal replaces the fake desktop, and a set fuenteSimilitud overrides the
  // fixed `similitud` value.
  s = std::make_unique<Sensores>(EntornoSensores{
      .clock = clock,
      .services = fakes.services(),
      .grabber = grabberReal ? *grabberReal : grabber,
      .parametros = parametros,
      .picture4 = picture4,
      .tmrReloj = tmrReloj,
      .tmrSleep = tmrSleep,
      .lblAyuda = lblAyuda,
      .botones = botonera,
      .carpetaRecursos = carpeta,
      .carpetaVoz = [] { return QStringLiteral("/voz"); },
      .reproducirSonido = [this](const QString& n) { sonidos.push_back(n); },
      .similitud = [this] { return fuenteSimilitud ? fuenteSimilitud() : similitud; },
      .esconderBotones = [this] { ++escondidos; },
      .estados = estados,
      .locale = QLocale(QLocale::Spanish, QLocale::Spain),
      .aleatorio =
          [this] {
            // Preset random values are consumed front first; once the queue is empty every draw
            // yields 0.0.
            const double r = aleatorios.empty() ? 0.0 : aleatorios.front();
            if (!aleatorios.empty()) aleatorios.pop_front();
            return r;
          },
  });
}

void SensorsRig::PulsarBoton(int index) {
  clicks.push_back(index);
  // at() throws std::out_of_range for an index outside 0..15.
  Control& boton = botones.at(static_cast<std::size_t>(index));
  // Button 0 connects when the frame loop is stopped and disconnects when it runs.
  if (index == 0) {
    // Example: with the timer running, conectar is false, so the timer stops, the look becomes 0
    // and Sensores is told the camera disconnected.
    const bool conectar = !tmrReloj.Enabled();
    tmrReloj.SetEnabled(conectar);
    boton.Appearance = conectar ? 1 : 0;
    if (!conectar) s->CamaraDesconectada();
    return;
  }
  boton.Appearance = boton.Appearance ? 0 : 1;
  // Other buttons only flip look 0↔1; button 15 switched to 1 also stops a running autoajuste.
  if (index == 15 && boton.Appearance == 1 && s->autoajuste.Activo()) s->autoajuste.Detener();
}

}  // namespace miravela::test
