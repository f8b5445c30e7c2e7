#include "alarm/mail/curl_library.h"

#include <optional>

#include "base/shared_library.h"

namespace miravela {
namespace {

// The generation of the library the program is built against.
constexpr char kCurl[] = "libcurl.so.4";

std::optional<CurlLibrary> Load() {
  // Never closed: its set-up is meant to last the process.
  void* library = dlopen(kCurl, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  CurlLibrary c{};
  const bool found = FindFunction(library, "curl_global_init", c.global_init) &&
                     FindFunction(library, "curl_easy_init", c.easy_init) &&
                     FindFunction(library, "curl_easy_cleanup", c.easy_cleanup) &&
                     FindFunction(library, "curl_easy_setopt", c.easy_setopt) &&
                     FindFunction(library, "curl_easy_getinfo", c.easy_getinfo) &&
                     FindFunction(library, "curl_easy_perform", c.easy_perform) &&
                     FindFunction(library, "curl_easy_strerror", c.easy_strerror) &&
                     FindFunction(library, "curl_slist_append", c.slist_append) &&
                     FindFunction(library, "curl_slist_free_all", c.slist_free_all) &&
                     FindFunction(library, "curl_mime_init", c.mime_init) &&
                     FindFunction(library, "curl_mime_free", c.mime_free) &&
                     FindFunction(library, "curl_mime_addpart", c.mime_addpart) &&
                     FindFunction(library, "curl_mime_data", c.mime_data) &&
                     FindFunction(library, "curl_mime_filename", c.mime_filename) &&
                     FindFunction(library, "curl_mime_type", c.mime_type) &&
                     FindFunction(library, "curl_mime_encoder", c.mime_encoder);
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
