#include "metadata/FormatDate.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using namespace std::chrono;

constexpr char kQuote = '\'';

std::size_t Repetitions(std::string_view motif, std::size_t i) {
  std::size_t n = 1;
  while (i + n < motif.size() && motif[i + n] == motif[i]) ++n;
  return n;
}

void AjouterNombre(std::string& texte, long valeur, std::size_t chiffres) {
  char tampon[24];
  std::snprintf(tampon, sizeof tampon, "%0*ld", static_cast<int>(chiffres), valeur);
  texte += tampon;
}

// The literal text that starts with the quote at i; i moves past its closing quote. A
// quote doubled, inside or outside quoted text, stands for one quote; an unclosed quote
// runs to the end of the pattern.
std::string LireLitteral(std::string_view motif, std::size_t& i) {
  ++i;
  if (i < motif.size() && motif[i] == kQuote) {
    ++i;
    return std::string(1, kQuote);
  }
  std::string texte;
  while (i < motif.size()) {
    if (motif[i] == kQuote) {
      if (i + 1 < motif.size() && motif[i + 1] == kQuote) {
        texte += kQuote;
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    texte += motif[i++];
  }
  return texte;
}

// A pattern that shows AM/PM puts its h hours on a 12-hour clock; quoted text does not count.
bool ContientAP(std::string_view motif) {
  bool citation = false;
  for (const char c : motif) {
    if (c == kQuote) citation = !citation;
    else if (!citation && (c == 'a' || c == 'A')) return true;
  }
  return false;
}

}  // namespace

std::string FormaterDateHeure(local_seconds instant, std::string_view motif,
                              const TReglagesRegionaux& reglages) {
  const local_days jour = floor<days>(instant);
  const year_month_day date{jour};
  const hh_mm_ss<seconds> heure{instant - jour};
  const long annee = static_cast<int>(date.year());
  const long mois = static_cast<unsigned>(date.month());
  const long quantieme = static_cast<unsigned>(date.day());
  const long heures = heure.hours().count();
  const std::size_t semaine = weekday{jour}.c_encoding();
  const bool douzeHeures = ContientAP(motif);

  std::string texte;
  std::size_t i = 0;
  while (i < motif.size()) {
    const char c = motif[i];
    if (c == kQuote) {
      texte += LireLitteral(motif, i);
      continue;
    }
    std::size_t n = Repetitions(motif, i);
    switch (c) {
      case 'y':
        if (n >= 4) {
          n = 4;
          AjouterNombre(texte, annee, 4);
        } else if (n >= 2) {
          n = 2;
          AjouterNombre(texte, annee % 100, 2);
        } else {
          texte += c;
        }
        break;
      case 'M':
        n = std::min<std::size_t>(n, 4);
        if (n <= 2) AjouterNombre(texte, mois, n);
        else texte += (n == 3 ? reglages.nomsMoisCourts : reglages.nomsMoisLongs)[static_cast<std::size_t>(mois - 1)];
        break;
      case 'd':
        n = std::min<std::size_t>(n, 4);
        if (n <= 2) AjouterNombre(texte, quantieme, n);
        else texte += (n == 3 ? reglages.nomsJoursCourts : reglages.nomsJoursLongs)[semaine];
        break;
      case 'h':
        n = std::min<std::size_t>(n, 2);
        AjouterNombre(texte, douzeHeures ? (heures % 12 == 0 ? 12 : heures % 12) : heures, n);
        break;
      case 'H':
        n = std::min<std::size_t>(n, 2);
        AjouterNombre(texte, heures, n);
        break;
      case 'm':
        n = std::min<std::size_t>(n, 2);
        AjouterNombre(texte, heure.minutes().count(), n);
        break;
      case 's':
        n = std::min<std::size_t>(n, 2);
        AjouterNombre(texte, static_cast<long>(heure.seconds().count()), n);
        break;
      case 'z':
        // the stamps are whole seconds
        n = n >= 3 ? 3 : 1;
        texte += n == 3 ? "000" : "0";
        break;
      case 'A':
      case 'a': {
        // "AP" and "ap" are one piece; the first letter sets the case
        n = i + 1 < motif.size() && (motif[i + 1] == 'p' || motif[i + 1] == 'P') ? 2 : 1;
        const bool matin = heures < 12;
        texte += c == 'A' ? (matin ? "AM" : "PM") : (matin ? "am" : "pm");
        break;
      }
      default:
        texte.append(n, c);
        break;
    }
    i += n;
  }
  return texte;
}

std::string FormaterDateRegionale(local_seconds instant, const TReglagesRegionaux& reglages) {
  std::string texte = FormaterDateHeure(instant, reglages.formatDateCourte, reglages);
  if (instant != floor<days>(instant)) {
    texte += ' ';
    texte += FormaterDateHeure(instant, reglages.formatHeureLongue, reglages);
  }
  return texte;
}
