// The task scheduler in the main window: button 5 and its dialog, the minute timer,
// the restore of a scheduler that was on, and the day count the photographs obey.
#include "app/form1.h"
#include "app/programador_ventana.h"
#include "base/botones.h"

namespace miravela {

Form1::Programador::Programador(Form1& form, DialogoProgramador* dialogo)
    : conmutadores(form),
      ventana(form),
      tareas({.clock = form.clock(),
              .tmrMonitor = form.TmrMonitor,
              .conmutadores = conmutadores,
              .ventana = ventana,
              .dialogo = dialogo ? *dialogo : sinVista,
              .beeper = form.services().beeper,
              .archivo = form.programa.Ruta("Recursos/Miravela.PRG")}) {}

void Form1::ConstruirProgramador(DialogoProgramador* dialogo) {
  programador_ = std::make_unique<Programador>(*this, dialogo);
  ProgramadorTareas& tareas = programador_->tareas;
  Botones.SetAction(kBotonProgramador, [&tareas] { tareas.PctBoton_Click(); });
  Subsistemas.CargarProgramacion = [&tareas] { tareas.RestaurarProgramador(); };
  // The scheduler is on while its button is pressed, whether or not anything is
  // scheduled: the day count holds even with every function unchecked.
  Subsistemas.ProgramadorActivo = [this] { return Botones.Pulsado(kBotonProgramador); };
  Subsistemas.DiasGuardar = [&tareas] { return static_cast<int>(tareas.programacion.DiasGuardar); };
}

ProgramadorTareas& Form1::programador() { return programador_->tareas; }

}  // namespace miravela
