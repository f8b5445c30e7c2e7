/*
 * Builds a ModelRig: a real Form1 driven by a fake clock and a camera whose frame the test
 * replaces. Noise and Moved make frames whose change the frame loop takes for movement, and
 * IniFile writes the configuration text. Start loads the form and connects the camera. Alarm then
 * swaps in a moved frame and advances the clock so the loop sees it, and Today lists the day
 * folder named from the fake clock.
 */
#include "app/model_rig.h"

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

#include "journal/event_journal.h"

namespace miravela::test {

QImage Noise(quint32 seed, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    // The OR sets the top byte of each pixel to 0xff, as Format_RGB32 expects.
    for (int x = 0; x < image.width(); ++x) line[x] = random.generate() | 0xff000000u;
  }
  return image;
}

QImage Moved(quint32 seed) {
  // The base is always seed 0. The 140×110 patch of `seed` is copied into rows 40 to 149 from
  // column 0, so 15400 of 76800 points (about 20%) change.
  QImage image = Noise(0);
  const QImage patch = Noise(seed, {140, 110});
  for (int y = 0; y < patch.height(); ++y)
    std::memcpy(image.scanLine(y + 40), patch.constScanLine(y), static_cast<std::size_t>(patch.bytesPerLine()));
  return image;
}

QByteArray IniFile(const QString& carpetaImagenes, const QStringList& pares) {
  // The sixteen fixed lines come first, and any extra pairs are appended after them in order.
  QStringList lines{"[TAGCAM]", "C1",       "[DIRIMG]", carpetaImagenes, "[DIRALR]", "",         "[DIRSND]",
                    "",         "[DIRFND]", "",         "[PLUGIN]",      "",         "[EFESND]", "7",
                    "[RESJPG]", "75"};
  lines << pares;
  // Lines are joined with CRLF, and the final line gets one too.
  return (lines.join("\r\n") + "\r\n").toUtf8();
}

ModelRig::ModelRig(AudioPlayer* reproductor) {
  QDir().mkpath(Root() + "/Recursos");
  fakes.desktop.path = dir.path();
  // The camera starts on Moved(0), so the rig's alarms change the patch to another seed's noise.
  camera.frame = Moved(0);
  form = std::make_unique<Form1>(Form1Deps{.clock = clock,
                                           .services = fakes.services(),
                                           .programa = ProgramFolder{"1", Root()},
                                           .camara = camera,
                                           .pantalla = screen,
                                           .reproductor = reproductor});
}

void ModelRig::WriteIni(const QString& carpetaImagenes, const QStringList& pares) {
  WriteAll(Root() + "/Recursos/Miravela.INI", IniFile(carpetaImagenes, pares));
}

void ModelRig::Start() {
  form->Form_Load();
  form->Botones.PctBoton_Click(kBotonCamara);
  Still(6000);
}

void ModelRig::Still(int ms) {
  // Steps of 200 ms, with the last one shorter: Still(6000) is 30 steps, and Still(500) is 200,
  // 200 and 100.
  for (int left = ms; left > 0; left -= 200) {
    camera.frame = camera.frame.copy();  // the same pixels, but a frame of its own
    clock.Advance(std::min(left, 200));
  }
}

void ModelRig::Arm() {
  // Clicked only when not armed, so calling Arm twice still leaves the alarm armed.
  if (!form->AlarmaArmada()) form->Botones.PctBoton_Click(kBotonActivarAlarma);
}

void ModelRig::Alarm(quint32 seed) {
  camera.frame = Moved(seed);
  // 520 ms moves the clock far enough for the frame loop's next tick after the new frame.
  clock.Advance(520);
}

QStringList ModelRig::Journal() const {
  QStringList events;
  // Each journal line is split on tabs, and only lines with exactly three fields are kept. The
  // date is dropped, giving, for example, "CAMARA CONECTADA Cámara USB".
  for (const QByteArray& line : ReadAll(Root() + "/" + kArchivoDiario).split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() == 3) events << QString::fromUtf8(fields[1] + ' ' + fields[2]);
  }
  return events;
}

QString ModelRig::TodayFolder() const {
  // The folder name is the fake clock's date in yyyy-MM-dd form, under the configured images
  // folder.
  return form->config.CarpetaImagenes + "/" + clock.Now().toString("yyyy-MM-dd");
}

QStringList ModelRig::Today() const { return QDir(TodayFolder()).entryList(QDir::Files, QDir::Name); }

}  // namespace miravela::test
