// The alarm sound of the running model through the real player into SDL's disk driver:
// what an alarm of the window sounds like, armed and not, and a sound device that
// does not exist.
#include <gtest/gtest.h>

#include <QImage>

#include "app/model_rig.h"
#include "sound/alarmas_sonido.h"
#include "sound/sdl_audio_player.h"
#include "sound/sonido.h"
#include "sound/sound_support.h"

namespace miravela {
namespace {

constexpr double kToneHz = 1500;  // the alarm sound the user chose; no shipped sound is a pure tone

struct SoundRoad {
  explicit SoundRoad(const QByteArray& driver = "disk") {
    test::DiskAudio::UseDriver(driver);
    rig = std::make_unique<test::ModelRig>(&player);
    const QString alarmas = rig->Root() + "/Alarmas";
    QDir().mkpath(alarmas);
    test::WriteToneWav(alarmas + "/Tono.wav", kToneHz, 800);
    test::WriteAll(rig->Root() + "/Recursos/Miravela.ALR", RegistroAlr("Tono"));
  }
  // One alarm of the window, from the picture to the photograph timer.
  void RaiseAlarm() {
    const qsizetype before = rig->Today().size();
    for (quint32 seed = 1; rig->Today().size() == before && seed < 5; ++seed) rig->Alarm(seed);
    ASSERT_EQ(rig->Today().size(), before + 1) << "the alarm saved no photograph";
  }

  test::DiskAudio disk;  // first: the player opens its device on the disk driver
  SdlAudioPlayer player;
  std::unique_ptr<test::ModelRig> rig;
};

TEST(AlarmSoundRoad, ArmedAlarmPlaysTheChosenSound) {
  SoundRoad road;
  road.rig->Start();
  ASSERT_EQ(road.rig->form->sonido().alarmas.CboAlarma.Text(), "Tono");
  road.rig->Arm();
  road.RaiseAlarm();
  ASSERT_TRUE(test::WaitFor([&] { return road.disk.Read().Loud() > 4000; })) << "the alarm was silent";
  ASSERT_TRUE(test::WaitFor([&] { return road.rig->form->sonido().medios.EstadoMedio() == kMedioNinguno; }));
  EXPECT_NEAR(road.disk.Read().PitchHz(), kToneHz, 30);
  EXPECT_EQ(road.rig->fakes.beeper.beeps, 0);
}

TEST(AlarmSoundRoad, UnarmedAlarmSavesThePhotographInSilence) {
  SoundRoad road;
  road.rig->Start();
  road.RaiseAlarm();
  // The driver writes silence in real time while nothing plays: give a sound time to show.
  EXPECT_FALSE(test::WaitFor([&] { return road.disk.Read().Loud() > 0; }, 1500));
  EXPECT_EQ(road.rig->fakes.beeper.beeps, 0);
}

TEST(AlarmSoundRoad, MissingSoundDriverLeavesTheProgramWatchingAndSaving) {
  SoundRoad road("no-such-driver");
  road.rig->Start();
  road.rig->Arm();
  ASSERT_EQ(road.rig->form->EstadoInicio, kEstadoEnMarcha);
  road.RaiseAlarm();
  road.RaiseAlarm();
  EXPECT_TRUE(road.rig->form->TmrReloj.Enabled());
  EXPECT_EQ(road.rig->fakes.beeper.beeps, 0) << "an alarm list with sounds never beeps";
  // Only the welcome of the first start: a missing device is never the user's problem.
  ASSERT_EQ(road.rig->fakes.messages.shown.size(), 1u);
  EXPECT_EQ(road.rig->fakes.messages.shown[0].title, "Miravela - BIENVENIDO");
  for (const QString& name : road.rig->Today())
    EXPECT_FALSE(QImage(road.rig->TodayFolder() + "/" + name).isNull()) << name.toStdString();
}

}  // namespace
}  // namespace miravela
