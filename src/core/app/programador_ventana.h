#pragma once
// The task scheduler in the main window: the buttons it presses and the window it
// opens its dialog from, as adapters over the window's own controls.
#include "app/form1.h"
#include "base/paleta.h"
#include "schedule/form2.h"
#include "schedule/programador_tareas.h"

namespace miravela {

namespace piezas {

// What the minute check switches: the camera through button 0's click, the screen
// capturer and night vision through their own buttons, exactly as a user would.
class ConmutadoresForm : public ConmutadoresProgramados {
 public:
  explicit ConmutadoresForm(Form1& form) : f_(form) {}
  bool CamaraPulsada() const override { return f_.Botones.Pulsado(kBotonCamara); }
  bool CamaraHabilitada() const override { return f_.Botones.PctBoton[kBotonCamara].Enabled; }
  void ClickCamara() override { f_.Botones.PctBoton_Click(kBotonCamara); }
  bool EscanerActivo() const override { return f_.sensores().escaner.Activo(); }
  void CmdScan_Click() override { f_.sensores().escaner.CmdScan_Click(); }
  bool NocheActiva() const override { return f_.sensores().noche.Activa(); }
  void CmdNoche_Click() override { f_.sensores().noche.CmdNoche_Click(); }
  void EsconderBotones() override { f_.Botones.EsconderBotones(); }
  void Repintar() override { f_.Repintar(); }

 private:
  Form1& f_;
};

// Button 5 and the help line, for the scheduler's button and its dialog's hints.
class VentanaProgramadorForm : public VentanaProgramador {
 public:
  explicit VentanaProgramadorForm(Form1& form) : f_(form) {}
  bool EnMarcha() const override { return f_.EstadoInicio == kEstadoEnMarcha; }
  bool BotonPulsado() const override { return f_.Botones.Pulsado(kBotonProgramador); }
  void FijarBotonPulsado(bool pulsado) override { f_.Botones.SetPulsado(kBotonProgramador, pulsado); }
  void EsconderBotones() override { f_.Botones.EsconderBotones(); }
  void MostrarAyuda(const QString& texto) override { ShowHelp(f_.Botones.LblAyuda, texto); }

 private:
  Form1& f_;
};

// A window model run without a view has nowhere to show the dialog: it closes unseen,
// which counts as cancelled, so button 5 is released again and nothing is written.
class DialogoSinVista : public DialogoProgramador {
 public:
  void Mostrar(Form2& dialogo) override { dialogo.Form_Unload(); }
};

}  // namespace piezas

struct Form1::Programador {
  Programador(Form1& form, DialogoProgramador* dialogo);
  piezas::ConmutadoresForm conmutadores;
  piezas::VentanaProgramadorForm ventana;
  piezas::DialogoSinVista sinVista;
  ProgramadorTareas tareas;
};

}  // namespace miravela
