#include "sound/sdl_mixer_library.h"

#include "base/shared_library.h"

namespace miravela {
namespace {

// The mixer of the SDL2 generation the program is built against; SDL2 comes with it.
constexpr char kMixer[] = "libSDL2_mixer-2.0.so.0";

}  // namespace

std::optional<MixerLibrary> MixerLibrary::Load() {
  // Never closed: SDL keeps state and threads of its own that outlive a closed device,
  // and loading it again only counts up a reference.
  void* library = dlopen(kMixer, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  MixerLibrary m{};
  const bool found =
      FindFunction(library, "SDL_SetHint", m.SetHint) && FindFunction(library, "SDL_InitSubSystem", m.InitSubSystem) &&
      FindFunction(library, "SDL_QuitSubSystem", m.QuitSubSystem) &&
      FindFunction(library, "Mix_OpenAudio", m.OpenAudio) && FindFunction(library, "Mix_CloseAudio", m.CloseAudio) &&
      FindFunction(library, "Mix_Init", m.Init) && FindFunction(library, "Mix_LoadMUS", m.LoadMUS) &&
      FindFunction(library, "Mix_FreeMusic", m.FreeMusic) && FindFunction(library, "Mix_PlayMusic", m.PlayMusic) &&
      FindFunction(library, "Mix_HaltMusic", m.HaltMusic) && FindFunction(library, "Mix_PauseMusic", m.PauseMusic) &&
      FindFunction(library, "Mix_ResumeMusic", m.ResumeMusic) &&
      FindFunction(library, "Mix_PlayingMusic", m.PlayingMusic) &&
      FindFunction(library, "Mix_MusicDuration", m.MusicDuration) &&
      FindFunction(library, "Mix_GetMusicPosition", m.GetMusicPosition);
  if (!found) return std::nullopt;
  return m;
}

}  // namespace miravela
