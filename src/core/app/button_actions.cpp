// The commands of the button bar that belong to the main window itself.
#include "app/form1.h"
#include "base/botones.h"

namespace miravela {

// The actions capture the form and its bar, both members of Form1, so they stay valid for as long
// as the form lives.
void Form1::ConectarBotones() {
  auto& bar = Botones;
  bar.SetAction(kBotonCarpetaImagenes, [this] {
    services_.window.Minimize();
    services_.launcher.OpenWithDefault(config.CarpetaImagenes);
  });
  // The disarm button's visibility is the armed state itself, because AlarmaArmada reads it.
  bar.SetAction(kBotonActivarAlarma, [&bar] {
    bar.PctBoton[kBotonActivarAlarma].Visible = false;
    bar.PctBoton[kBotonDesactivarAlarma].Visible = true;
  });
  bar.SetAction(kBotonDesactivarAlarma, [&bar] {
    bar.PctBoton[kBotonActivarAlarma].Visible = true;
    bar.PctBoton[kBotonDesactivarAlarma].Visible = false;
  });
  // Slots 2 to 4 start companion copies: for example, slot 3 runs Objetos/C3/Miravela with that
  // folder as its working directory. Only the principal copy starts them.
  for (int slot = 2; slot <= 4; ++slot) {
    bar.SetAction(BotonDeSlot(slot), [this, slot] {
      if (!programa.EsPrincipal()) return;
      const QString carpeta = programa.Ruta(QStringLiteral("Objetos/C%1").arg(slot));
      services_.launcher.StartDetached(carpeta + "/Miravela", {}, carpeta);
    });
  }
  bar.SetAction(kBotonNube, [this, &bar] {
    if (bar.Pulsado(kBotonNube)) return;  // the folder dialog is already open
    // Watching is paused while the folder dialog is open, and the placeholder picture is shown
    // over the view.
    TmrReloj.SetEnabled(false);
    TmrSleep.SetEnabled(false);
    pictures.Picture3.Visible = true;
    bar.SetPulsado(kBotonNube, true);
    const QString carpeta = services_.folders.Choose(QString::fromUtf8(
        "Seleccione una carpeta de OneDrive, Google Drive o Dropbox para tener acceso a las imágenes desde "
        "cualquier lugar y dispositivo."));
    GuardarCarpetaImagenes(programa, config, carpeta);
    bar.SetPulsado(kBotonNube, false);
    // A suspension keeps watching stopped until its countdown ends.
    if (bar.Pulsado(kBotonCamara) && !TmrSuspender.Enabled()) {
      pictures.Picture3.Visible = false;
      TmrReloj.SetEnabled(true);
      TmrSleep.SetEnabled(true);
    }
  });
}

}  // namespace miravela
