#pragma once
// kolvo-report's messages on standard error: the failures met while the report is made.

#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

// A name as a message shows it: its control characters would act on the terminal.
std::string Visible(std::string_view octets);

// An output (or the list) that could not be written or read, with the system's reason.
void SignalerErreurSortie(const std::string& nom, std::error_code erreur);

// Every path that could not be read is told on standard error with the system's reason,
// and the run ends with status 1 once the rest is written.
class Echecs {
public:
  // from the listing's thread and the builder's
  void operator()(const std::string& chemin, int erreur);
  bool Survenu() const { return FSurvenu; }

private:
  std::mutex FMutex;
  bool FSurvenu = false;
};
