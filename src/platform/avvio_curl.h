#pragma once

#include <curl/curl.h>

#include <mutex>

namespace brivanto {

// libcurl's global set-up, once a process, before its first handle.
inline void avviaCurl() {
  static std::once_flag avviata;
  std::call_once(avviata, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace brivanto
