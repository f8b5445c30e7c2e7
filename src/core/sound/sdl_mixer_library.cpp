#include "sound/sdl_mixer_library.h"

#include <dlfcn.h>

namespace miravela {
namespace {

// The mixer of the SDL2 generation the program is built against; SDL2 comes with it.
constexpr char kMixer[] = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::Load() {
  // Never closed: SDL keeps state and threads of its own that outlive a closed device,
  // and loading it again only counts up a reference.
  void* library = dlopen(kMixer, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  MixerLibrary m{};
  const bool found =
      Find(library, "SDL_SetHint", m.SetHint) && Find(library, "SDL_InitSubSystem", m.InitSubSystem) &&
      Find(library, "SDL_QuitSubSystem", m.QuitSubSystem) && Find(library, "Mix_OpenAudio", m.OpenAudio) &&
      Find(library, "Mix_CloseAudio", m.CloseAudio) && Find(library, "Mix_Init", m.Init) &&
      Find(library, "Mix_LoadMUS", m.LoadMUS) && Find(library, "Mix_FreeMusic", m.FreeMusic) &&
      Find(library, "Mix_PlayMusic", m.PlayMusic) && Find(library, "Mix_HaltMusic", m.HaltMusic) &&
      Find(library, "Mix_PauseMusic", m.PauseMusic) && Find(library, "Mix_ResumeMusic", m.ResumeMusic) &&
      Find(library, "Mix_PlayingMusic", m.PlayingMusic) && Find(library, "Mix_MusicDuration", m.MusicDuration) &&
      Find(library, "Mix_GetMusicPosition", m.GetMusicPosition);
  if (!found) return std::nullopt;
  return m;
}

}  // namespace miravela
