/*
 * Turns a key code and modifier mask into an AccionTecla with BuscarAtajo, then runs it in
 * Ejecutar. An action either clicks a button of the ButtonBar, calls a hook from EntornoAtajos, or
 * minimizes the window and hands a path to the desktop launcher. Paths come from hooks read at the
 * moment of the key press. Where the day folder or the last photograph is missing, the action
 * falls back to clicking button 1 and beeping.
 */
#include "panel/atajos_teclado.h"

#include <QFileInfo>

#include "base/folders.h"

namespace miravela {

namespace {

AccionTecla Boton(int index) { return {Atajo::PulsarBoton, index}; }

AccionTecla TeclaFuncion(int tecla) {
  switch (tecla) {
    case kTeclaF1:
      return {Atajo::AbrirLeame};
    case kTeclaF1 + 1:
    case kTeclaF1 + 2:
    case kTeclaF1 + 3:
      // 111 is kTeclaF1 - 1, so F2 (113) gives button 9, F3 gives 10 and F4 gives 11.
      return Boton(tecla - 111 + 7);  // F2..F4: the companion cameras C2..C4
    // F9 (120) connects the camera, F10 clicks button 1 and F11 clicks button 2; F5..F8 fall to
    // the default and are no shortcut.
    case kTeclaF1 + 8:
      return {Atajo::ConectarCamara};
    case kTeclaF1 + 9:
      return Boton(1);
    case kTeclaF1 + 10:
      return Boton(2);
    case kTeclaF12:
      return {Atajo::AlternarAlarma};
    default:
      return {};
  }
}

AccionTecla LetraConShift(char letra) {
  switch (letra) {
    case 'A':
      return {Atajo::Autoajuste};
    case 'E':
      return {Atajo::Escaner};
    case 'N':
      return {Atajo::VisionNocturna};
    case 'S':
      return {Atajo::Suspender};
    case 'R':
      return {Atajo::TamanoVentana};
    case 'I':
      return Boton(1);
    case 'D':
      return {Atajo::ImagenesDelDia};
    case 'U':
      return {Atajo::UltimaImagen};
    case 'L':
      return {Atajo::CarpetaAlarmas};
    case 'O':
      return {Atajo::CarpetaSonidos};
    case 'F':
      return {Atajo::CarpetaFondos};
    case 'P':
      return {Atajo::Plugin};
    default:
      return {};
  }
}

}  // namespace

AccionTecla BuscarAtajo(int tecla, int mascara) {
  // Function keys are matched before the mask is looked at, so any modifiers held with them still
  // match.
  if (tecla >= kTeclaF1 && tecla <= kTeclaF12) return TeclaFuncion(tecla);
  // Only the upper-case codes 65..90 can be letters here; any other key ends with Ninguno.
  if (tecla < 'A' || tecla > 'Z') return {};
  // The mask must equal kShift exactly: Shift+Ctrl is 3 and falls through to Ninguno.
  if (mascara == kShift) return LetraConShift(static_cast<char>(tecla));
  // Ctrl+Alt sums to 6; with any other letter, or with Shift also held (7), nothing matches.
  if (mascara == kCtrl + kAlt && tecla == 'C') return {Atajo::AbrirConfiguracion};
  return {};
}

bool AtajosTeclado::Form_KeyDown(int tecla, int mascara) {
  const AccionTecla accion = BuscarAtajo(tecla, mascara);
  Ejecutar(accion);
  // A recognised key reports true even when its action did nothing, such as F9 with button 0
  // disabled.
  return accion.atajo != Atajo::Ninguno;
}

void AtajosTeclado::Ejecutar(const AccionTecla& accion) {
  ButtonBar& bar = e_.botones;
  switch (accion.atajo) {
    case Atajo::Ninguno:
      return;
    case Atajo::AbrirLeame:
      return AbrirMinimizado(e_.leame);
    case Atajo::PulsarBoton:
      return bar.PctBoton_Click(accion.boton);
    case Atajo::ConectarCamara:
      // With the connect button disabled, F9 does nothing.
      if (bar.PctBoton[0].Enabled) bar.PctBoton_Click(0);
      return;
    case Atajo::AlternarAlarma:
      // Exactly one of buttons 3 (arm) and 4 (disarm) is meant to be visible, so F12 clicks
      // whichever is shown.
      return bar.PctBoton_Click(bar.PctBoton[3].Visible ? 3 : 4);
    case Atajo::Autoajuste:
      return e_.autoajuste();
    case Atajo::Escaner:
      return e_.escaner();
    case Atajo::VisionNocturna:
      return e_.visionNocturna();
    case Atajo::Suspender:
      return e_.suspender();
    case Atajo::TamanoVentana:
      return e_.tamanoVentana();
    case Atajo::ImagenesDelDia:
      return ImagenesDelDia();
    case Atajo::UltimaImagen:
      return UltimaImagen();
    case Atajo::CarpetaAlarmas:
      return AbrirCarpeta(e_.carpetaAlarmas());
    case Atajo::CarpetaSonidos:
      return AbrirCarpeta(e_.carpetaSonidos());
    case Atajo::CarpetaFondos:
      return AbrirCarpeta(e_.carpetaFondos());
    case Atajo::AbrirConfiguracion:
      return AbrirMinimizado(e_.configuracion);
    case Atajo::Plugin:
      return EjecutarPlugin();
  }
}

// Folders and documents go to the desktop's own application as one argument, so a
// name with blanks, quotes or semicolons is only ever a name.
void AtajosTeclado::AbrirCarpeta(const QString& carpeta) { AbrirMinimizado(carpeta); }

// The window is minimized before the launcher opens the file, so what opens appears in front.
void AtajosTeclado::AbrirMinimizado(const QString& archivo) {
  e_.services.window.Minimize();
  e_.services.launcher.OpenWithDefault(archivo);
}

// The day name is trimmed, so a name of blanks counts as no day folder.
void AtajosTeclado::ImagenesDelDia() {
  const QString dia = e_.carpetaDia().trimmed();
  const QString carpeta = e_.carpetaImagenes() + '/' + dia;
  // Before the first photograph there is no day folder; the bare images folder is not it.
  if (!dia.isEmpty() && ExisteCarpeta(carpeta)) return AbrirCarpeta(carpeta);
  e_.botones.PctBoton_Click(1);
  e_.services.beeper.Beep();
}

// An empty or vanished last photograph opens the images folder through button 1 instead, with a
// beep.
void AtajosTeclado::UltimaImagen() {
  const QString foto = e_.ultimaFoto();
  if (!foto.isEmpty() && Existe(foto)) {
    e_.services.launcher.OpenWithDefault(foto);
    return;
  }
  e_.botones.PctBoton_Click(1);
  e_.services.beeper.Beep();
}

// An empty plug-in setting only beeps.
void AtajosTeclado::EjecutarPlugin() {
  const QString plugin = e_.plugin();
  if (plugin.isEmpty()) return e_.services.beeper.Beep();
  // A name without a folder is looked for in the program folder, where the program runs.
  const qsizetype barra = std::max(plugin.lastIndexOf('/'), plugin.lastIndexOf('\\'));
  // For "tools/x.exe" the folder is "tools" and the path stays as given; for "x.exe" the path
  // becomes carpetaPrograma + "/x.exe". For "/x.exe" the folder is empty, and the working folder
  // then falls back to "/".
  const QString carpeta = barra < 0 ? e_.carpetaPrograma : plugin.left(barra);
  const QString ruta = barra < 0 ? e_.carpetaPrograma + '/' + plugin : plugin;
  // A missing target shows the message without minimizing the window.
  if (!Existe(ruta)) {
    e_.services.messages.Show(QString::fromUtf8("No se puede encontrar la aplicación \"") + plugin +
                                  QString::fromUtf8("\". La carpeta o el archivo ya no existen."),
                              "Miravela - Imposible Ejecutar", IconoMensaje::Exclamacion, BotonesMensaje::Aceptar);
    return;
  }
  // The window is minimized only once the target is known to exist.
  e_.services.window.Minimize();
  // A program runs from its own folder; a document opens in the application meant for it.
  if (QFileInfo(ruta).isExecutable())
    e_.services.launcher.StartDetached(ruta, {}, carpeta.isEmpty() ? QStringLiteral("/") : carpeta);
  else
    e_.services.launcher.OpenWithDefault(ruta);
}

}  // namespace miravela
