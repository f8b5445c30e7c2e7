#pragma once
// The real main-window model on a fake clock and a camera whose frames the test sets,
// started in a program folder of its own: alarms are raised by changing the picture.
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/form1.h"
#include "base/fake_clock.h"
#include "support/fakes.h"

namespace miravela::test {

// A picture of coloured noise: every point differs from any other seed's, and about
// 100 KB of JPEG, as a scene with much detail gives.
QImage Noise(quint32 seed, QSize size = {320, 240});

// The noise of seed 0 with a square of another seed's noise over a fifth of it: to the
// frame loop, something that moved (a change of the whole picture is taken for light).
QImage Moved(quint32 seed);

// The configuration file with its sixteen lines and the optional pairs after them
// ("[LIBRE]", "1", ...); an empty images folder stands for the program's own.
QByteArray IniFile(const QString& carpetaImagenes, const QStringList& pares = {});

struct ModelRig {
  // `reproductor` null: the model's own silence.
  explicit ModelRig(AudioPlayer* reproductor = nullptr);
  QString Root() const { return dir.path() + "/Miravela"; }
  void WriteIni(const QString& carpetaImagenes, const QStringList& pares = {});
  // Loads the window and connects the camera, past the grace period of the start.
  void Start();
  // Time passing with the camera sending the same scene, five frames a second.
  void Still(int ms);
  void Arm();
  // Something moves (Moved of the seed), and the frame loop's tick after it.
  void Alarm(quint32 seed);
  // The journal as "EVENT detail" lines.
  QStringList Journal() const;
  // The photographs of the fake clock's day, by name.
  QStringList Today() const;
  QString TodayFolder() const;

  QTemporaryDir dir;
  FakeClock clock;  // 2026-12-10 12:00
  FakeServices fakes;
  FakeCamera camera;
  FakeScreen screen;
  std::unique_ptr<Form1> form;
};

}  // namespace miravela::test
