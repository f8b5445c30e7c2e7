/*
 * Keeps the list of cameras in CboDriver, remembers the chosen index in Campo5 of the first record
 * of Recursos/Miravela.WCM, and runs button 0's connect and disconnect sequences over the window
 * state reached through the Entorno. Being connected means the frame-loop timer TmrReloj is
 * running: Conectada reads it, Conectar starts it together with TmrSleep, and Desconectar stops
 * both. Boton0_Click compares the state before and after and raises Cambio only when it changed.
 */
#include "app/conexion_camara.h"

#include "base/registro_ajustes.h"

namespace miravela {

ConexionCamara::ConexionCamara(Entorno entorno) : e_(std::move(entorno)) {}

QString ConexionCamara::ArchivoCamara() const { return e_.programa.Ruta("Recursos/Miravela.WCM"); }

bool ConexionCamara::Conectada() const { return e_.tmrReloj.Enabled(); }

void ConexionCamara::CargarCamaras() {
  CboDriver.List = e_.camara.LoadCamera();
  // The list starts with nothing selected; the saved entry or the first one is chosen below.
  CboDriver.ListIndex = -1;
  // An empty enumeration is signalled with a beep; the list stays empty.
  if (CboDriver.List.isEmpty()) e_.services.beeper.Beep();
  if (const auto registros = LeerRegistros(ArchivoCamara(), 1)) {
    // The index goes back through the entry's text, so of two cameras with one name
    // the first is chosen.
    const int index = registros->front().Campo5;
    // A saved index that no longer fits is ignored: for example, 3 saved while two cameras are
    // listed falls through to the first entry.
    if (index >= 0 && index < CboDriver.List.size()) CboDriver.SetText(CboDriver.List[index]);
  }
  if (CboDriver.Text().isEmpty() && !CboDriver.List.isEmpty()) CboDriver.SetText(CboDriver.List[0]);
}

void ConexionCamara::GuardarCamara() {
  RegistroAjustes r;
  // CargarCamaras reads this index back as the saved choice.
  r.Campo5 = CboDriver.ListIndex;
  EscribirRegistros(ArchivoCamara(), {r});
}

// One start is enough with this back end: the list is refreshed first, so the camera
// that runs is the selected one of a fresh enumeration.
void ConexionCamara::ConectarCamara() {
  // Stops any running camera and reloads the list before starting the selected camera.
  DesconectarCamara();
  CargarCamaras();
  e_.picture3.Visible = false;
  e_.camara.StartCamera(CboDriver.ListIndex, CboDriver.Text());
}

void ConexionCamara::DesconectarCamara() {
  e_.limpiarImagenes();
  e_.camara.StopCamera();
  e_.picture3.Visible = true;
}

void ConexionCamara::CboDriver_DropDown() {
  CboDriver.BackColor = kColorResaltado;
  ShowHelp(e_.botones.LblAyuda, QString::fromUtf8("Cámaras Web Disponibles"));
}

void ConexionCamara::Boton0_Click() {
  const bool antes = Conectada();
  // A running suspension counts as connected here even though both timers are stopped, so pressing
  // during a suspension disconnects.
  if (e_.tmrReloj.Enabled() || e_.tmrSuspender.Enabled())
    Desconectar();
  else
    Conectar();
  // An attempt that fails, such as Conectar finding no camera, leaves the state unchanged and
  // raises nothing.
  if (Conectada() != antes) Cambio.Raise(Conectada());
}

void ConexionCamara::Conectar() {
  const bool escaner = e_.escanerActivo();
  // While the screen capturer is active, no camera has to be listed or selected.
  if (!escaner && (CboDriver.List.isEmpty() || CboDriver.ListIndex < 0 || CboDriver.Text().isEmpty())) {
    e_.botones.PctBoton[kBotonCamara].BackColor = kColorReposo;
    CboDriver_DropDown();
    e_.services.messages.Show(
        QString::fromUtf8("No se encontró ninguna cámara Web disponible. Por favor instale los drivers de la "
                          "cámara Web y ejecute nuevamente el programa."),
        "Miravela - Imposible Conectar", IconoMensaje::Exclamacion, BotonesMensaje::Aceptar);
    return;
  }
  e_.mostrarListaAlarmas();
  if (!escaner) {
    GuardarCamara();
    ConectarCamara();
  } else {
    // The capturer supplies the pictures, so no camera is started; only the placeholder picture is
    // hidden.
    e_.picture3.Visible = false;
  }
  e_.tmrReloj.SetEnabled(true);
  e_.tmrSleep.SetEnabled(true);
  e_.botones.SetPulsado(0, true);
}

void ConexionCamara::Desconectar() {
  e_.cancelarSuspension();
  e_.apagarVisionNocturna();
  e_.tmrReloj.SetEnabled(false);
  e_.tmrSleep.SetEnabled(false);
  DesconectarCamara();
  // The list is enumerated again, so the combo box shows the cameras present after the stop.
  CargarCamaras();
  e_.ocultarListaAlarmas();
  e_.botones.SetPulsado(0, false);
  e_.restaurarTitulo();
}

}  // namespace miravela
