// The user's locale on POSIX systems: the C library's, named by LC_ALL, LC_NUMERIC or LC_TIME,
// and LANG.

#include "systeme/LangueSysteme.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <langinfo.h>

#include "metadata/Texte.h"
#include "systeme/FormatsRegionaux.h"

namespace {

bool EstUtf8(const char* codage) { return strcasecmp(codage, "UTF-8") == 0 || strcasecmp(codage, "utf8") == 0; }

// The locale's name for one category, as the environment gives it: LC_ALL first, then the
// category's own variable, then LANG.
std::string_view NomLocale(const char* variableCategorie) {
  for (const char* variable : {"LC_ALL", variableCategorie, "LANG"}) {
    const char* valeur = std::getenv(variable);
    if (valeur != nullptr && *valeur != '\0') return valeur;
  }
  return "C";
}

// A C library locale for one category of the user's, freed on every path; the C locale when
// the system lacks the one named, as the C library itself falls back.
class TLocaleC {
public:
  explicit TLocaleC(int masque) : FLocale(::newlocale(masque, "", nullptr)) {
    if (FLocale == nullptr) FLocale = ::newlocale(masque, "C", nullptr);
  }
  ~TLocaleC() {
    if (FLocale != nullptr) ::freelocale(FLocale);
  }
  TLocaleC(const TLocaleC&) = delete;
  TLocaleC& operator=(const TLocaleC&) = delete;

  // The item's text in UTF-8 (a locale of another codeset gives its bytes, taken as the core
  // takes foreign bytes); empty without a locale.
  std::string Texte(nl_item item) const {
    if (FLocale == nullptr) return {};
    const std::string octets = ::nl_langinfo_l(item, FLocale);
    return EstUtf8(::nl_langinfo_l(CODESET, FLocale)) ? octets : VersUtf8(octets);
  }

private:
  locale_t FLocale;
};

void LireNoms(const TLocaleC& temps, TReglagesRegionaux& reglages) {
  if (temps.Texte(DAY_1).empty()) return;
  for (int jour = 0; jour < 7; ++jour) {
    reglages.nomsJoursCourts[static_cast<std::size_t>(jour)] = temps.Texte(ABDAY_1 + jour);
    reglages.nomsJoursLongs[static_cast<std::size_t>(jour)] = temps.Texte(DAY_1 + jour);
  }
  for (int mois = 0; mois < 12; ++mois) {
    reglages.nomsMoisCourts[static_cast<std::size_t>(mois)] = temps.Texte(ABMON_1 + mois);
    reglages.nomsMoisLongs[static_cast<std::size_t>(mois)] = temps.Texte(MON_1 + mois);
  }
}

}  // namespace

void AdopterLangueSysteme() {
  std::setlocale(LC_ALL, "");
  if (EstUtf8(::nl_langinfo(CODESET))) return;
  // the same locale in UTF-8, else the C locale in UTF-8
  std::string nom = std::setlocale(LC_CTYPE, nullptr);
  nom = nom.substr(0, nom.find_first_of(".@")) + ".UTF-8";
  if (std::setlocale(LC_CTYPE, nom.c_str()) == nullptr && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    std::setlocale(LC_CTYPE, "C.utf8");
  }
}

TReglagesRegionaux ReglagesRegionauxSysteme() {
  TReglagesRegionaux reglages;
  const TLocaleC nombres(LC_NUMERIC_MASK);
  const std::string separateur = nombres.Texte(RADIXCHAR);
  reglages.separateurDecimal = separateur.empty() ? "." : separateur;
  const TFormatsDates formats = FormatsDeLocale(NomLocale("LC_TIME"));
  reglages.formatDateCourte = formats.dateCourte;
  reglages.formatHeureLongue = formats.heureLongue;
  LireNoms(TLocaleC(LC_TIME_MASK), reglages);
  return reglages;
}
