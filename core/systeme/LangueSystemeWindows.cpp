// The user's language and regional settings on Windows: the user's locale (GetLocaleInfoEx),
// and a console that takes UTF-8, as the whole program writes it.

#include <clocale>
#include <string>

#include <windows.h>

#include "systeme/LangueSysteme.h"

namespace {

// One item of the user's locale in UTF-8; empty when the system does not give it.
std::string Info(LCTYPE item) {
  wchar_t tampon[128];
  const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, tampon, 128);
  if (n <= 1) return {};
  const int taille = ::WideCharToMultiByte(CP_UTF8, 0, tampon, n - 1, nullptr, 0, nullptr, nullptr);
  if (taille <= 0) return {};
  std::string texte(static_cast<std::size_t>(taille), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, tampon, n - 1, texte.data(), taille, nullptr, nullptr);
  return texte;
}

// Windows' date and time pictures share the program's letters (d, M, y, H, h, m, s and quoted
// texts) but for the morning/afternoon mark: "tt" or "t" there, "AP" here.
std::string FormatDuSysteme(const std::string& windows) {
  std::string format;
  bool entreGuillemets = false;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const char c = windows[i];
    if (c == '\'') entreGuillemets = !entreGuillemets;
    if (!entreGuillemets && c == 't') {
      format += "AP";
      if (i + 1 < windows.size() && windows[i + 1] == 't') ++i;
      continue;
    }
    format += c;
  }
  return format;
}

void LireNoms(TReglagesRegionaux& reglages) {
  if (Info(LOCALE_SDAYNAME1).empty()) return;
  // Windows counts the days from Monday, the program from Sunday
  for (int jour = 0; jour < 7; ++jour) {
    const int windows = (jour + 6) % 7;
    reglages.nomsJoursCourts[static_cast<std::size_t>(jour)] =
        Info(static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + windows));
    reglages.nomsJoursLongs[static_cast<std::size_t>(jour)] = Info(static_cast<LCTYPE>(LOCALE_SDAYNAME1 + windows));
  }
  for (int mois = 0; mois < 12; ++mois) {
    reglages.nomsMoisCourts[static_cast<std::size_t>(mois)] =
        Info(static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + mois));
    reglages.nomsMoisLongs[static_cast<std::size_t>(mois)] = Info(static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + mois));
  }
}

}  // namespace

void AdopterLangueSysteme() {
  std::setlocale(LC_ALL, "");
  ::SetConsoleOutputCP(CP_UTF8);
}

TReglagesRegionaux ReglagesRegionauxSysteme() {
  TReglagesRegionaux reglages;
  const std::string separateur = Info(LOCALE_SDECIMAL);
  reglages.separateurDecimal = separateur.empty() ? "." : separateur;
  if (const std::string date = Info(LOCALE_SSHORTDATE); !date.empty())
    reglages.formatDateCourte = FormatDuSysteme(date);
  if (const std::string heure = Info(LOCALE_STIMEFORMAT); !heure.empty()) {
    reglages.formatHeureLongue = FormatDuSysteme(heure);
  }
  LireNoms(reglages);
  return reglages;
}
