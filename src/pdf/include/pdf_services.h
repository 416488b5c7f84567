#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace pdf {

// What a document asks of the application around it: the desktop's opener of
// a finished file, the clock of its creation date and the message box that
// tells the user of a source PDF whose cross-reference data it cannot read.
// A service left empty is done without: OpenDoc then does nothing, the
// system's local time is used, and the notice is only recorded on the
// document.
struct Services {
  std::function<void(const std::string& path)> Opener;
  std::function<std::tm()> Clock;
  std::function<void(const std::string& text)> Notice;

  // The services of every document created without services of its own. The
  // application fills them in once at start-up, before its first document.
  static Services& Default();

  void OpenDocument(const std::string& path) const;
  std::tm LocalTime() const;
  void ShowNotice(const std::string& text) const;
};

}  // namespace pdf
