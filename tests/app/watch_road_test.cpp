// The watches over the disk and the camera in the running model: a small real file
// system holding the images folder, and a network camera whose stream stops and returns.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "alarm/grabador_fotos.h"
#include "app/model_rig.h"
#include "base/qt_clock.h"
#include "capture/capture_support.h"
#include "capture/ffmpeg_camera.h"
#include "journal/event_journal.h"
#include "sound/sonido.h"
#include "watch/camera_watch.h"
#include "watch/free_space.h"

namespace miravela {
namespace {

// The images folder on a tmpfs of its own, so the program really meets a full disk.
class SmallDiskRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    disk_ = rig_.dir.path() + "/disco";
    ASSERT_TRUE(QDir().mkpath(disk_));
  }
  void TearDown() override {
    rig_.form.reset();
    if (mounted_) ::umount2(QFile::encodeName(disk_).constData(), MNT_DETACH);
  }
  void Mount(const char* size) {
    const QByteArray options = QByteArray("size=") + size;
    if (::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
      GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    mounted_ = true;
  }
  // A day folder of the program's photographs, as an earlier run left it.
  void OldDay(const QString& day, int photographs) {
    ASSERT_TRUE(QDir().mkpath(disk_ + "/" + day));
    for (int i = 1; i <= photographs; ++i) {
      cJpeg jpeg;
      ASSERT_TRUE(GuardarJpeg(jpeg, test::Noise(static_cast<quint32>(100 + i)), 90,
                              disk_ + "/" + day + "/" + day + QStringLiteral(" (080000) %1.jpg").arg(i)));
    }
  }
  // Fills the disk with a foreign file to its last kilobytes.
  void Fill() {
    QFile file(filler());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (file.write(block) == block.size()) {
    }
    ASSERT_LT(StorageFreeSpace().Measure(disk_)->freeBytes, 8192);
  }
  QString filler() const { return disk_ + "/relleno.bin"; }
  // Every file on the disk that is neither a photograph nor the filler: a partial one.
  QStringList Leftovers() const {
    QStringList found;
    QDirIterator it(disk_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path != filler() && !path.endsWith(".jpg") && !path.endsWith("notas.txt") && !path.endsWith("leeme.txt"))
        found << path;
    }
    return found;
  }
  QStringList Decoding() const {
    QStringList bad;
    for (const QString& name : rig_.Today())
      if (QImage(rig_.TodayFolder() + "/" + name).isNull()) bad << name;
    return bad;
  }

  test::ModelRig rig_;
  QString disk_;
  bool mounted_ = false;
};

TEST_F(SmallDiskRoad, OldestDaysGiveWayToTodaysPhotographsAndForeignFilesStay) {
  Mount("4m");
  OldDay("2026-12-01", 5);
  OldDay("2026-12-02", 5);
  OldDay("2026-12-03", 5);
  test::WriteAll(disk_ + "/notas.txt", QByteArray(300000, 'n'));
  test::WriteAll(disk_ + "/2026-12-01/leeme.txt", "mine\n");
  rig_.WriteIni(disk_, {"[LIBRE]", "1"});
  rig_.Start();
  ASSERT_EQ(rig_.form->config.CarpetaImagenes, disk_);

  // Today's photographs keep coming until two old days have made room for them, and after.
  auto freed = [&] { return rig_.Journal().filter(QRegularExpression("^DISCO LIBERADO ")); };
  quint32 seed = 0;
  while (freed().size() < 2 && seed < 80) rig_.Alarm(++seed);
  for (int more = 0; more < 3; ++more) rig_.Alarm(++seed);

  const QStringList journal = rig_.Journal();
  EXPECT_EQ(freed(), QStringList({"DISCO LIBERADO 2026-12-01", "DISCO LIBERADO 2026-12-02"}))
      << journal.join('\n').toStdString();
  EXPECT_FALSE(journal.contains("DISCO LLENO "));
  EXPECT_EQ(QDir(disk_ + "/2026-12-01").entryList(QDir::Files), QStringList{"leeme.txt"});
  EXPECT_FALSE(QFileInfo::exists(disk_ + "/2026-12-02"));
  EXPECT_TRUE(QFileInfo::exists(disk_ + "/notas.txt"));
  EXPECT_EQ(QDir(disk_ + "/2026-12-03").entryList(QDir::Files).size(), 5) << "more went than the reserve asked for";
  EXPECT_EQ(rig_.Today().size(), journal.filter(QRegularExpression("^ALARMA ")).size());
  EXPECT_GE(rig_.Today().size(), static_cast<qsizetype>(seed) - 2);
  EXPECT_TRUE(Decoding().isEmpty()) << Decoding().join(' ').toStdString();
  EXPECT_FALSE(rig_.form->LblDiscoLleno.Visible);
}

// A foreign file takes the disk to its last kilobytes: the program watches on, the alarm
// still sounds, no photograph is left in part, the full disk is said once and shown until
// a photograph is saved again, which happens as soon as room is freed.
TEST_F(SmallDiskRoad, FullDiskIsSaidOnceShownAndLeftAsSoonAsThereIsRoom) {
  Mount("2m");
  rig_.WriteIni(disk_);
  rig_.Start();
  rig_.Arm();
  QStringList sounded;
  const auto play = rig_.form->Subsistemas.ReproducirAlarma;
  rig_.form->Subsistemas.ReproducirAlarma = [&](const QString& archivo) {
    sounded << archivo;
    return play(archivo);
  };
  Fill();

  for (quint32 seed = 1; seed <= 4; ++seed) rig_.Alarm(seed);
  EXPECT_TRUE(rig_.Today().isEmpty());
  EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
  EXPECT_EQ(rig_.Journal().filter("DISCO LLENO").size(), 1);
  EXPECT_TRUE(rig_.form->LblDiscoLleno.Visible);
  EXPECT_EQ(rig_.form->LblDiscoLleno.Caption, "DISCO LLENO");
  EXPECT_TRUE(rig_.form->TmrReloj.Enabled());
  EXPECT_GE(sounded.size(), 3) << "the alarm sound stopped with the disk";

  ASSERT_TRUE(QFile::remove(filler()));
  rig_.Alarm(5);
  ASSERT_EQ(rig_.Today().size(), 1);
  EXPECT_TRUE(Decoding().isEmpty());
  EXPECT_FALSE(rig_.form->LblDiscoLleno.Visible);

  // Full again later: a new episode, said again.
  Fill();
  rig_.Alarm(6);
  rig_.Alarm(7);
  EXPECT_EQ(rig_.Journal().filter("DISCO LLENO").size(), 2);
  EXPECT_TRUE(rig_.form->LblDiscoLleno.Visible);
  EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
}

// The camera watch of the model on the fake clock, with "[VIGIA]" at 2 seconds; what the
// window did for each camera alarm is recorded.
class CameraWatchRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_.WriteIni({}, {"[VIGIA]", "2"});
    rig_.Start();
    rig_.Arm();
    rig_.form->Subsistemas.ReproducirAlarma = [this](const QString& archivo) {
      sounded_ << archivo;
      return true;
    };
    rig_.form->Subsistemas.AvisoEmailInmediato = [this](const QString& asunto) { mailed_ << asunto; };
  }
  // Camera events of the journal, in order.
  QStringList CameraEvents() const {
    return rig_.Journal()
        .filter(QRegularExpression("^CAMARA (PERDIDA|RECUPERADA|TAPADA)"))
        .replaceInStrings(QRegularExpression(" C.mara USB$"), "");
  }
  // A picture of broad bars, as a room shows, with a little sensor noise so each is new;
  // or, `dark` given, a black picture with the heavy noise of a sensor at full gain.
  static QImage Scene(quint32 seed, int dark = 0) {
    const int noise = dark > 0 ? 40 : 8;
    QImage image = test::Noise(seed);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int base = dark > 0 ? dark : ((x / 40 + y / 60) % 2 ? 210 : 40);
        const int v = std::clamp(base + static_cast<int>(line[x] % (2 * noise + 1)) - noise, 0, 255);
        line[x] = qRgb(v, v, v);
      }
    }
    return image;
  }
  // `seconds` of frames from `make`, five a second.
  void Show(double seconds, const std::function<QImage(quint32)>& make) {
    for (int i = 0; i < static_cast<int>(seconds * 5); ++i) {
      rig_.camera.frame = make(++frames_);
      rig_.clock.Advance(200);
    }
  }

  test::ModelRig rig_;
  QStringList sounded_, mailed_;
  quint32 frames_ = 0;
};

TEST_F(CameraWatchRoad, FramesThatStopAreALostCameraEvenWhileTheLoopIsSuspended) {
  Show(2, [](quint32) { return test::Moved(0); });
  sounded_.clear();
  rig_.form->TmrReloj.SetEnabled(false);  // a frame loop that runs no more (suspended, or slow)
  rig_.clock.Advance(3500);               // the same picture all along: no new frame
  EXPECT_EQ(CameraEvents(), QStringList{"CAMARA PERDIDA"});
  EXPECT_EQ(sounded_,
            QStringList{rig_.form->config.CarpetaAlarmas + "/" + rig_.form->sonido().alarmas.CboAlarma.Text()});
  EXPECT_EQ(mailed_, QStringList{QString::fromUtf8(kAsuntoCamaraSinImagen)});

  // Frames come back showing something else; the loop takes them at once.
  rig_.form->TmrReloj.SetEnabled(true);
  const qsizetype before = rig_.Today().size();
  Show(1, [](quint32 n) { return test::Moved(n); });
  EXPECT_EQ(CameraEvents(), QStringList({"CAMARA PERDIDA", "CAMARA RECUPERADA"}));
  EXPECT_EQ(rig_.Today().size(), before) << "the picture across the gap was taken for motion";
  EXPECT_TRUE(rig_.form->TmrSleep.Enabled());
  EXPECT_EQ(sounded_.size(), 1);
}

// A minute in the camera's settings dialog, with no frame meanwhile, is no lost camera;
// frames that stop after it still are.
TEST_F(CameraWatchRoad, SettingTheCameraUpIsNoLoss) {
  rig_.camera.duringConfig = [this] { rig_.clock.Advance(60000); };
  rig_.form->Botones.PctBoton_Click(kBotonConfigurarCamara);
  ASSERT_EQ(rig_.camera.configs, 1);
  rig_.Still(1000);
  EXPECT_TRUE(CameraEvents().isEmpty()) << CameraEvents().join(' ').toStdString();
  rig_.clock.Advance(3500);
  EXPECT_EQ(CameraEvents(), QStringList{"CAMARA PERDIDA"});
}

TEST_F(CameraWatchRoad, CoveredLensIsAnAlarmAndADarkeningSceneIsNot) {
  // A dusk over a minute: the detail fades, never collapses.
  Show(60, [this](quint32 n) {
    QImage image = Scene(n);
    const double light = std::max(0.02, 1.0 - static_cast<double>(frames_) / 300);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int v = static_cast<int>(qGray(line[x]) * light);
        line[x] = qRgb(v, v, v);
      }
    }
    return image;
  });
  Show(4, [](quint32 n) { return Scene(n, 6); });
  EXPECT_TRUE(CameraEvents().isEmpty()) << CameraEvents().join(' ').toStdString();

  // Daylight again, then a hand over the lens.
  Show(4, [](quint32 n) { return Scene(n); });
  Show(4, [](quint32 n) { return Scene(n, 12); });
  EXPECT_EQ(CameraEvents(), QStringList{"CAMARA TAPADA"});
  EXPECT_EQ(mailed_, QStringList{QString::fromUtf8(kAsuntoCamaraSinImagen)});
}

// A network camera whose MJPEG stream stops for longer than "[VIGIA]" and then returns
// showing another picture: CAMARA PERDIDA in time, with the alarm sound and the mail
// alert, then CAMARA RECUPERADA, and the changed picture of the return is no alarm.
TEST(LostCameraRoad, StreamThatStopsIsAnAlarmAndItsReturnIsNone) {
  QTemporaryDir dir;
  const int port = test::FreePort();
  ASSERT_GT(port, 0);
  const QString url = QStringLiteral("http://127.0.0.1:%1/video.mjpg").arg(port);
  const QString kStill = QStringLiteral("color=c=0x406080:size=160x120:rate=10");
  auto serve = [&](const QString& scene) {
    return QStringList{"-hide_banner", "-loglevel", "error", "-re",    "-f",      "lavfi", "-i", scene,
                       "-c:v",         "mjpeg",     "-f",    "mpjpeg", "-listen", "1",     url};
  };
  QProcess server;
  server.start("ffmpeg", serve(kStill));
  ASSERT_TRUE(server.waitForStarted());

  const QString root = dir.path() + "/Miravela";
  QDir().mkpath(root + "/Recursos");
  test::WriteAll(root + "/Recursos/Miravela.INI", test::IniFile({}, {"[VIGIA]", "2"}));
  test::WriteAll(root + "/Recursos/Miravela.CAM", ("Patio = " + url + "\n").toUtf8());
  ProgramFolder programa{"1", root};
  test::FakeServices fakes;
  fakes.desktop.path = dir.path();
  QtClock clock;
  test::FakeScreen screen;
  FfmpegCamera camera(CameraOptionsFor(programa, false));
  Form1 form(
      {.clock = clock, .services = fakes.services(), .programa = programa, .camara = camera, .pantalla = screen});
  QStringList sounded, mailed;
  form.Form_Load();
  form.Subsistemas.ReproducirAlarma = [&](const QString& archivo) {
    sounded << archivo;
    return true;
  };
  form.Subsistemas.AvisoEmailInmediato = [&](const QString& asunto) { mailed << asunto; };
  form.Botones.PctBoton_Click(kBotonActivarAlarma);
  form.Botones.PctBoton_Click(kBotonCamara);
  ASSERT_TRUE(form.TmrReloj.Enabled());

  auto journal = [&] {
    QStringList events;
    for (const QByteArray& line : test::ReadAll(root + "/" + kArchivoDiario).split('\n'))
      if (line.count('\t') == 2) events << QString::fromUtf8(line.split('\t')[1]);
    return events;
  };
  QElapsedTimer elapsed;
  elapsed.start();
  auto runUntil = [&](const std::function<bool()>& done, qint64 limitMs) {
    const qint64 end = elapsed.elapsed() + limitMs;
    while (!done() && elapsed.elapsed() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return !form.pictures.Picture1.Picture().isNull(); }, 15000))
      << "no frame from " << url.toStdString();
  runUntil([] { return false; }, 1500);

  server.kill();
  server.waitForFinished();
  const qint64 stopped = elapsed.elapsed();
  ASSERT_TRUE(runUntil([&] { return journal().contains("CAMARA PERDIDA"); }, 8000))
      << journal().join(' ').toStdString();
  EXPECT_LT(elapsed.elapsed() - stopped, 4500) << "later than the watch time and a tick";
  EXPECT_EQ(mailed, QStringList{QString::fromUtf8(kAsuntoCamaraSinImagen)});
  ASSERT_EQ(sounded.size(), 1);
  EXPECT_EQ(sounded[0], form.config.CarpetaAlarmas + "/" + form.sonido().alarmas.CboAlarma.Text());

  // The same room with something new in a sixth of it: motion, were it compared across the gap.
  server.start("ffmpeg", serve(kStill + ",drawbox=x=20:y=20:w=60:h=50:color=white:t=fill"));
  ASSERT_TRUE(server.waitForStarted());
  ASSERT_TRUE(runUntil([&] { return journal().contains("CAMARA RECUPERADA"); }, 20000))
      << journal().join(' ').toStdString();
  // Past the grace period, so an alarm across the gap would have been saved by now.
  runUntil([] { return false; }, 6500);
  EXPECT_EQ(journal(), QStringList({"INICIO", "CAMARA CONECTADA", "CAMARA PERDIDA", "CAMARA RECUPERADA"}));
  EXPECT_EQ(sounded.size(), 1);
  EXPECT_TRUE(QDir(form.config.CarpetaImagenes).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
      << "the return was taken for motion";

  form.Botones.PctBoton_Click(kBotonCamara);
  server.kill();
  server.waitForFinished();
}

}  // namespace
}  // namespace miravela
