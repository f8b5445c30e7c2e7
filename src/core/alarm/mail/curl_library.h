#pragma once
// The functions of the mail library the sender uses, looked up when the first message
// is sent rather than linked: it brings TLS, directory and authentication libraries
// with it, and a program that never mails should not map them.
#include <curl/curl.h>

namespace miravela {

struct CurlLibrary {
  // The library, set up for the whole process on the first call; null when it cannot
  // be loaded or set up. Safe from any thread.
  static const CurlLibrary* Get();

  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_mime_init) mime_init;
  decltype(&::curl_mime_free) mime_free;
  decltype(&::curl_mime_addpart) mime_addpart;
  decltype(&::curl_mime_data) mime_data;
  decltype(&::curl_mime_filename) mime_filename;
  decltype(&::curl_mime_type) mime_type;
  decltype(&::curl_mime_encoder) mime_encoder;
};

}  // namespace miravela
