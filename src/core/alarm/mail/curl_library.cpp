#include "alarm/mail/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace miravela {
namespace {

// The generation of the library the program is built against.
constexpr char kCurl[] = "libcurl.so.4";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<CurlLibrary> Load() {
  // Never closed: its set-up is meant to last the process.
  void* library = dlopen(kCurl, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  CurlLibrary c{};
  const bool found =
      Find(library, "curl_global_init", c.global_init) && Find(library, "curl_easy_init", c.easy_init) &&
      Find(library, "curl_easy_cleanup", c.easy_cleanup) && Find(library, "curl_easy_setopt", c.easy_setopt) &&
      Find(library, "curl_easy_getinfo", c.easy_getinfo) && Find(library, "curl_easy_perform", c.easy_perform) &&
      Find(library, "curl_easy_strerror", c.easy_strerror) && Find(library, "curl_slist_append", c.slist_append) &&
      Find(library, "curl_slist_free_all", c.slist_free_all) && Find(library, "curl_mime_init", c.mime_init) &&
      Find(library, "curl_mime_free", c.mime_free) && Find(library, "curl_mime_addpart", c.mime_addpart) &&
      Find(library, "curl_mime_data", c.mime_data) && Find(library, "curl_mime_filename", c.mime_filename) &&
      Find(library, "curl_mime_type", c.mime_type) && Find(library, "curl_mime_encoder", c.mime_encoder);
  if (!found || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return c;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  // Loaded and set up once: the library's set-up is not made for two threads at once.
  static const std::optional<CurlLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace miravela
