/*
 * Parses the XMP texts of one image and puts the results in the EXIF fields of its record.
 * EcrireEXIFDuXMP takes the properties one after the other and hands their texts to strict
 * parsers: Entier does the digits for Court and RationnelDe, and Code adds a range check to Court.
 * A parser that rejects a text returns nullopt, kAucuneValeur or an empty date, not a partial
 * value. No state is kept between calls.
 */
#include "metadata/EXIFDuXMP.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "metadata/FormatRationnel.h"
#include "metadata/Texte.h"
#include "metadata/ValeursEXIF.h"

namespace {

struct Rationnel {
  std::uint32_t numerateur = 0;
  std::uint32_t denominateur = 0;
};

// A whole number written in decimal digits alone, as XMP writes integers.
std::optional<std::uint32_t> Entier(std::string_view texte) {
  texte = RognerOctets(texte);
  std::uint32_t n = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // from_chars stops at the first non-digit without an error, so fin must reach the end of the
  // text: "12a" gives 12 but is rejected here. 4294967296 overflows and is rejected through
  // erreur.
  if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size()) return std::nullopt;
  return n;
}

// A 16-bit value, as the EXIF tags of these items hold.
std::optional<std::uint16_t> Court(std::string_view texte) {
  const auto n = Entier(texte);
  if (!n || *n > UINT16_MAX) return std::nullopt;
  return static_cast<std::uint16_t>(*n);
}

// "N/D" or "N"; both numbers positive as signed 32-bit numbers, as the EXIF reader wants them.
std::optional<Rationnel> RationnelDe(std::string_view texte) {
  const std::size_t barre = texte.find('/');
  const auto numerateur = Entier(texte.substr(0, barre));
  // Without a slash, barre is npos and the numerator took the whole text, so "50" becomes 50/1. In
  // "1/2/3" the denominator's text is "2/3", which Entier rejects.
  const auto denominateur =
      barre == std::string_view::npos ? std::optional<std::uint32_t>(1) : Entier(texte.substr(barre + 1));
  if (!numerateur || !denominateur) return std::nullopt;
  // The cast makes values above INT32_MAX negative, so 2147483648 is refused by the same test as
  // 0.
  if (static_cast<std::int32_t>(*numerateur) <= 0 || static_cast<std::int32_t>(*denominateur) <= 0) {
    return std::nullopt;
  }
  return Rationnel{*numerateur, *denominateur};
}

// "YYYY-MM-DDThh:mm:ss" (seconds optional, then any fraction or zone) in EXIF's form
// "YYYY:MM:DD hh:mm:ss"; empty when the text is no such date.
std::string DateEXIF(std::string_view texte) {
  texte = RognerOctets(texte);
  constexpr std::string_view kForme = "0000-00-00T00:00:00";
  // The size is tested first, so texte[16] is in bounds. "2024-05-01T10:20+02:00" has '+' there:
  // 16 characters are kept and ":00" is added below.
  const std::size_t taille = texte.size() >= kForme.size() && texte[16] == ':' ? kForme.size() : 16;
  if (texte.size() < taille) return {};
  for (std::size_t i = 0; i < taille; ++i) {
    const bool chiffre = texte[i] >= '0' && texte[i] <= '9';
    // A '0' in the form stands for any digit; the other characters must match exactly.
    if (kForme[i] == '0' ? !chiffre : texte[i] != kForme[i]) return {};
  }
  std::string date(texte.substr(0, taille));
  if (taille < kForme.size()) date += ":00";
  date[4] = ':';
  date[7] = ':';
  date[10] = ' ';
  return date;
}

// A code in range: its index in the names, or kAucuneValeur.
int Code(const std::optional<std::string>& texte, std::size_t premier, std::size_t dernier) {
  if (!texte) return kAucuneValeur;
  const auto code = Court(*texte);
  if (!code || *code < premier || *code > dernier) return kAucuneValeur;
  return *code;
}

}  // namespace

void EcrireEXIFDuXMP(const ValeursEXIFDuXMP& valeurs, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  // The explicit reference type spares a copy of the text at each lookup.
  const auto valeur = [&](EValeurXMP v) -> const std::optional<std::string>& {
    return valeurs[static_cast<std::size_t>(v)];
  };
  const std::string& separateur = reglages.separateurDecimal;
  using enum EValeurXMP;
  if (const auto& t = valeur(kModele)) EcrireModele(enr.cAppareil, *t, false);
  if (const auto& t = valeur(kDate)) EcrireDate(enr.cDatePDV, DateEXIF(*t));
  if (const auto& t = valeur(kDiaphragme)) {
    if (const auto r = RationnelDe(*t)) enr.cDiaphragme = TexteDiaphragme(r->numerateur, r->denominateur, separateur);
  }
  if (const auto& t = valeur(kVitesse)) {
    if (const auto r = RationnelDe(*t)) enr.cVitesse = TexteVitesse(r->numerateur, r->denominateur);
  }
  if (const auto& t = valeur(kFocale)) {
    if (const auto r = RationnelDe(*t)) enr.cFocale = TexteFocale(r->numerateur, r->denominateur, separateur);
  }
  if (const auto& t = valeur(kISO)) {
    if (const auto n = Court(*t)) enr.cISO = std::to_string(*n);
  }
  if (const auto& t = valeur(kFocale35)) {
    if (const auto n = Court(*t)) enr.cFocale35 = std::to_string(*n);
  }
  if (const auto& t = valeur(kOrientation)) {
    // Unlike the ISO value, an orientation of 0 is not written.
    if (const auto n = Court(*t); n && *n > 0) enr.cOrientation = std::to_string(*n);
  }
  if (const auto& t = valeur(kFlashDeclenche)) {
    const std::string_view declenche = RognerOctets(*t);
    if (declenche == "True" || declenche == "False") enr.cFlash = NomsFlash[declenche == "True" ? 1 : 0];
  }
  // Code's upper bound is inclusive, hence size() - 1: nine names accept 0 to 8.
  if (const int c = Code(valeur(kModeExposition), 0, NomsModeExposition.size() - 1); c != kAucuneValeur) {
    enr.cModeExposition = NomsModeExposition[static_cast<std::size_t>(c)];
  }
  if (const int c = Code(valeur(kModeMesure), 0, NomsModeMesure.size() - 1); c != kAucuneValeur) {
    enr.cModeMesure = NomsModeMesure[static_cast<std::size_t>(c)];
  }
  // Light sources count from 1, so their upper bound is size() itself, 24. The call is made even
  // when both codes are kAucuneValeur.
  ComposerBalanceBlancs(Code(valeur(kBalanceBlancs), 0, NomsBalanceBlancs.size() - 1),
                        Code(valeur(kSourceLumiere), 1, NomsSourceLumiere.size()), enr);
  // The prefix is built with an explicit length because a plain C string would end at its first
  // zero byte.
  if (const auto& t = valeur(kCommentaire)) {
    // the text behind the character code that the EXIF tag would carry
    std::string commentaire("ASCII\0\0\0", kTaillePrefixeCommentaire);
    commentaire += *t;
    EcrireCommentaire(enr.cCommentaire, commentaire, false, false);
  }
}
