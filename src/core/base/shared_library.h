#pragma once
// Libraries loaded at run time rather than linked, and their functions looked up by name.
#include <dlfcn.h>

namespace miravela {

// Sets `function` to the library's function of that name; false when it has none.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace miravela
