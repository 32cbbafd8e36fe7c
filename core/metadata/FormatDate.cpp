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
    if (c == kQuote)
      citation = !citation;
    else if (!citation && (c == 'a' || c == 'A'))
      return true;
  }
  return false;
}

// What the letters of a pattern show of one instant.
struct TPartiesInstant {
  long annee;
  long mois;
  long quantieme;
  std::size_t semaine;  // 0 for Sunday
  long heures;
  long minutes;
  long secondes;
};

TPartiesInstant Decomposer(local_seconds instant) {
  const local_days jour = floor<days>(instant);
  const year_month_day date{jour};
  const hh_mm_ss<seconds> heure{instant - jour};
  // long is 32 bits on Windows: each field is converted explicitly
  return {static_cast<int>(date.year()),
          static_cast<long>(static_cast<unsigned>(date.month())),
          static_cast<long>(static_cast<unsigned>(date.day())),
          weekday{jour}.c_encoding(),
          static_cast<long>(heure.hours().count()),
          static_cast<long>(heure.minutes().count()),
          static_cast<long>(heure.seconds().count())};
}

// Each piece below is written from n repeats of its letter c and returns how many of them it took.

std::size_t AjouterPieceDate(std::string& texte, char c, std::size_t n, const TPartiesInstant& t,
                             const TReglagesRegionaux& reglages) {
  if (c == 'y') {
    if (n >= 4) {
      AjouterNombre(texte, t.annee, 4);
      return 4;
    }
    if (n >= 2) {
      AjouterNombre(texte, t.annee % 100, 2);
      return 2;
    }
    texte += c;
    return n;
  }
  n = std::min<std::size_t>(n, 4);
  if (c == 'M') {
    if (n <= 2)
      AjouterNombre(texte, t.mois, n);
    else
      texte += (n == 3 ? reglages.nomsMoisCourts : reglages.nomsMoisLongs)[static_cast<std::size_t>(t.mois - 1)];
  } else {
    if (n <= 2)
      AjouterNombre(texte, t.quantieme, n);
    else
      texte += (n == 3 ? reglages.nomsJoursCourts : reglages.nomsJoursLongs)[t.semaine];
  }
  return n;
}

std::size_t AjouterPieceHeure(std::string& texte, char c, std::size_t n, const TPartiesInstant& t, bool douzeHeures) {
  if (c == 'z') {
    // the stamps are whole seconds
    texte += n >= 3 ? "000" : "0";
    return n >= 3 ? 3 : 1;
  }
  n = std::min<std::size_t>(n, 2);
  if (c == 'h')
    AjouterNombre(texte, douzeHeures ? (t.heures % 12 == 0 ? 12 : t.heures % 12) : t.heures, n);
  else if (c == 'H')
    AjouterNombre(texte, t.heures, n);
  else if (c == 'm')
    AjouterNombre(texte, t.minutes, n);
  else
    AjouterNombre(texte, t.secondes, n);
  return n;
}

// "AP" and "ap" are one piece; the first letter sets the case.
std::size_t AjouterMatinSoir(std::string& texte, std::string_view motif, std::size_t i, const TPartiesInstant& t) {
  const bool matin = t.heures < 12;
  texte += motif[i] == 'A' ? (matin ? "AM" : "PM") : (matin ? "am" : "pm");
  return i + 1 < motif.size() && (motif[i + 1] == 'p' || motif[i + 1] == 'P') ? 2 : 1;
}

// The piece of the pattern that starts at i, which is not a quote.
std::size_t AjouterPiece(std::string& texte, std::string_view motif, std::size_t i, const TPartiesInstant& t,
                         bool douzeHeures, const TReglagesRegionaux& reglages) {
  const char c = motif[i];
  const std::size_t n = Repetitions(motif, i);
  switch (c) {
    case 'y':
    case 'M':
    case 'd': return AjouterPieceDate(texte, c, n, t, reglages);
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 'z': return AjouterPieceHeure(texte, c, n, t, douzeHeures);
    case 'A':
    case 'a': return AjouterMatinSoir(texte, motif, i, t);
    default: texte.append(n, c); return n;
  }
}

}  // namespace

std::string FormaterDateHeure(local_seconds instant, std::string_view motif, const TReglagesRegionaux& reglages) {
  const TPartiesInstant parties = Decomposer(instant);
  const bool douzeHeures = ContientAP(motif);
  std::string texte;
  std::size_t i = 0;
  while (i < motif.size()) {
    if (motif[i] == kQuote)
      texte += LireLitteral(motif, i);
    else
      i += AjouterPiece(texte, motif, i, parties, douzeHeures, reglages);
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
