/*
 * Holds one process-wide set of services; a hook left unset means no action, or for the time, the
 * system clock in local time.
 */
#include "pdf_services.h"

namespace pdf {

Services& Services::Default() {
  static Services services;
  return services;
}

void Services::OpenDocument(const std::string& path) const {
  if (Opener) Opener(path);
}

std::tm Services::LocalTime() const {
  if (Clock) return Clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void Services::ShowNotice(const std::string& text) const {
  if (Notice) Notice(text);
}

}  // namespace pdf
