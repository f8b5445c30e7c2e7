#include "sound/sdl_audio_player.h"

#include <QFile>
#include <cmath>

#include "sound/sdl_mixer_library.h"

namespace miravela {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 2048;

std::optional<long long> Milliseconds(double seconds) {
  if (!(seconds >= 0)) return std::nullopt;  // the decoder's "unknown" is negative
  return std::llround(seconds * 1000.0);
}

}  // namespace

SdlAudioPlayer::SdlAudioPlayer() = default;

SdlAudioPlayer::~SdlAudioPlayer() {
  Unload();
  if (deviceOpen_) CloseDevice();
}

bool SdlAudioPlayer::OpenDevice() {
  if (deviceOpen_) return true;
  if (!mix_) mix_ = MixerLibrary::Load();
  if (!mix_) return false;
  // SDL would otherwise take over SIGINT and SIGTERM, and the program could no longer
  // be ended by them.
  mix_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (mix_->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
    // Left closed, the next sound looks for a device afresh.
    mix_->QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix_->Init(MIX_INIT_MP3);
  deviceOpen_ = true;
  return true;
}

void SdlAudioPlayer::CloseDevice() {
  mix_->CloseAudio();
  mix_->QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
}

bool SdlAudioPlayer::Load(const QString& path) {
  Unload();
  if (path.isEmpty() || !OpenDevice()) return false;
  music_ = mix_->LoadMUS(QFile::encodeName(path).constData());
  return music_ != nullptr;
}

void SdlAudioPlayer::Unload() {
  if (!music_) return;
  mix_->HaltMusic();
  mix_->FreeMusic(music_);
  music_ = nullptr;
  paused_ = false;
}

bool SdlAudioPlayer::Play() {
  if (!music_) return false;
  if (paused_) {
    mix_->ResumeMusic();
    paused_ = false;
    return true;
  }
  if (mix_->PlayingMusic()) return true;  // already under way
  // One pass through the sound; the mixer reads both 0 and 1 as "once".
  return mix_->PlayMusic(music_, 1) == 0;
}

bool SdlAudioPlayer::Pause() {
  if (!music_ || !mix_->PlayingMusic()) return false;
  mix_->PauseMusic();
  paused_ = true;
  return true;
}

bool SdlAudioPlayer::Stop() {
  if (!music_) return false;
  mix_->HaltMusic();
  paused_ = false;
  return true;
}

PlayerMode SdlAudioPlayer::Mode() const {
  if (!music_) return PlayerMode::NotReady;
  if (paused_) return PlayerMode::Paused;
  return mix_->PlayingMusic() ? PlayerMode::Playing : PlayerMode::Stopped;
}

std::optional<long long> SdlAudioPlayer::LengthMs() const {
  if (!music_) return std::nullopt;
  return Milliseconds(mix_->MusicDuration(music_));
}

std::optional<long long> SdlAudioPlayer::PositionMs() const {
  if (!music_) return std::nullopt;
  return Milliseconds(mix_->GetMusicPosition(music_));
}

}  // namespace miravela
