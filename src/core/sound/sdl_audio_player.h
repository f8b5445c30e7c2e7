#pragma once
// The real player: SDL2_mixer's music stream, which decodes MP3 and WAV while it plays.
// The mixer library is loaded and the sound device opened only when a sound is
// loaded, and a failed open is tried again on the next sound, so a machine without
// sound runs silently and a device plugged in later is used from the next sound on.
#include <optional>

#include "sound/audio_player.h"
#include "sound/sdl_mixer_library.h"

namespace miravela {

class SdlAudioPlayer : public AudioPlayer {
 public:
  SdlAudioPlayer();
  ~SdlAudioPlayer() override;
  SdlAudioPlayer(const SdlAudioPlayer&) = delete;
  SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

  bool Load(const QString& path) override;
  void Unload() override;
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  PlayerMode Mode() const override;
  std::optional<long long> LengthMs() const override;
  std::optional<long long> PositionMs() const override;

  bool DeviceOpen() const { return deviceOpen_; }

 private:
  bool OpenDevice();
  void CloseDevice();

  std::optional<MixerLibrary> mix_;  // loaded with the first sound
  Mix_Music* music_ = nullptr;
  bool deviceOpen_ = false;
  bool paused_ = false;
};

}  // namespace miravela
