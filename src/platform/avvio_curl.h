#pragma once

#include <curl/curl.h>

#include <mutex>

namespace brivanto {

// libcurl's global set-up, once a process, before its first handle.
inline void avviaCurl() {
  static std::once_flag avviata;
  std::call_once(avviata, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl's global state for the life of a program, held by its main() as
// libcurl asks: set up before any thread starts, released once as main()
// ends, after every thread that used libcurl has been joined and every
// handle freed (declared first, it goes last).
class CurlDelProgramma {
 public:
  CurlDelProgramma() { avviaCurl(); }
  ~CurlDelProgramma() { curl_global_cleanup(); }
  CurlDelProgramma(const CurlDelProgramma&) = delete;
  CurlDelProgramma& operator=(const CurlDelProgramma&) = delete;
};

}  // namespace brivanto
