#pragma once
// The functions of SDL2_mixer (and of SDL2 under it) the player uses, looked up in the
// library when the first sound is loaded rather than linked: the mixer brings a long
// tree of decoders and sound-server clients with it, and a program that never sounds
// should not map them.
#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

namespace miravela {

struct MixerLibrary {
  // The library and all of these, or nothing when it cannot be loaded.
  static std::optional<MixerLibrary> Load();

  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_LoadMUS) LoadMUS;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_PlayingMusic) PlayingMusic;
  decltype(&::Mix_MusicDuration) MusicDuration;
  decltype(&::Mix_GetMusicPosition) GetMusicPosition;
};

}  // namespace miravela
