// The lines of a report made ready for the drawing: cut in pieces, kept for the next paint,
// and measured from their start only as far as painting or a position needs.

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "TexteAffiche.h"
#include "mainwindow/DessinRapportLigne.h"

namespace {

// Lines kept ready: short ones by the screenful many times over, made again as needed once
// there are more; a few long ones, the least recently used going first, so that a value of
// megabytes is converted and measured once however many short lines are painted around it.
constexpr std::size_t kNbCourtesGardees = 4096;
constexpr std::size_t kNbLonguesGardees = 4;
constexpr qsizetype kLongue = 4 * kTailleMorceau;

// A piece may end before a character that does not lean on the one before it: not the
// second half of a surrogate pair, not a combining mark, not after a joiner. A rare
// cluster cut this way is only drawn in two pieces; positions do not depend on it.
bool CoupureSure(const QString& texte, int i) {
  const QChar c = texte[i];
  if (c.isLowSurrogate()) return false;
  if (texte[i - 1].unicode() == 0x200D) return false;
  const QChar::Category categorie = c.category();
  return categorie != QChar::Mark_NonSpacing && categorie != QChar::Mark_SpacingCombining &&
         categorie != QChar::Mark_Enclosing && !(c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F);
}

}  // namespace

std::unique_ptr<TDessinRapport::LigneDessin> TDessinRapport::Preparer(int ligne) const {
  auto l = std::make_unique<LigneDessin>();
  const auto ajouter = [&](const QString& texte, const Police& p, QColor couleur) {
    const int debut = static_cast<int>(l->texte.size());
    l->texte += texte;
    l->runs.push_back({debut, static_cast<int>(l->texte.size()), &p, couleur});
    l->ascent = std::max(l->ascent, p.mesures.ascent());
  };
  // Each piece is made text on its own: a folder whose name is not UTF-8 must not turn the
  // UTF-8 values beside it into Windows-1252 characters.
  if (FMode == EModeVue::kBrut) {
    ajouter(TexteBrut(static_cast<std::size_t>(ligne)), PoliceDe(FBase.pointSize(), kStyleAucun), QColor());
  } else {
    const TLigneFormatee lf = FRapport->LigneFormatee(static_cast<std::size_t>(ligne));
    l->retrait = std::lround(lf.retraitPoints * FAppareil->logicalDpiX() / 72.0);
    for (const TSegment& s : lf.segments) {
      const QColor couleur = s.couleurDefaut ? QColor() : QColor(s.couleur.rouge, s.couleur.vert, s.couleur.bleu);
      ajouter(TexteAffiche(s.texte), PoliceDe(s.taillePoints, s.style), couleur);
    }
  }
  for (std::size_t r = 0; r < l->runs.size(); ++r) {
    const LigneDessin::Run& run = l->runs[r];
    int debut = run.debut;
    // an empty run keeps one empty piece, so that its font still counts
    do {
      int fin = std::min(debut + kTailleMorceau, run.fin);
      // a run of marks without end (a hostile value) is cut all the same, never inside a
      // surrogate pair
      const int plusLoin = std::min(debut + 2 * kTailleMorceau, run.fin);
      while (fin < plusLoin && !CoupureSure(l->texte, fin)) ++fin;
      if (fin < run.fin && l->texte[fin].isLowSurrogate()) ++fin;
      l->morceaux.push_back({debut, fin, r});
      debut = fin;
    } while (debut < run.fin);
  }
  l->xs.push_back(l->retrait);
  return l;
}

TDessinRapport::LigneDessin& TDessinRapport::Ligne(int ligne) const {
  if (const auto it = FCourtes.find(ligne); it != FCourtes.end()) return *it->second;
  const auto longue =
      std::find_if(FLongues.begin(), FLongues.end(), [ligne](const auto& l) { return l.first == ligne; });
  if (longue != FLongues.end()) {
    std::rotate(longue, longue + 1, FLongues.end());
    return *FLongues.back().second;
  }
  auto l = Preparer(ligne);
  if (l->texte.size() > kLongue) {
    if (FLongues.size() >= kNbLonguesGardees) FLongues.erase(FLongues.begin());
    FLongues.emplace_back(ligne, std::move(l));
    return *FLongues.back().second;
  }
  if (FCourtes.size() >= kNbCourtesGardees) FCourtes.clear();
  return *(FCourtes[ligne] = std::move(l));
}

const TDessinRapport::LigneDessin* TDessinRapport::LigneGardee(int ligne) const {
  if (const auto it = FCourtes.find(ligne); it != FCourtes.end()) return it->second.get();
  for (const auto& [i, l] : FLongues) {
    if (i == ligne) return l.get();
  }
  return nullptr;
}

void TDessinRapport::MesurerJusquAuMorceau(LigneDessin& l, std::size_t k) const {
  k = std::min(k, l.morceaux.size());
  while (l.xs.size() <= k) {
    const LigneDessin::Morceau& m = l.morceaux[l.xs.size() - 1];
    const int longueur = m.fin - m.debut;
    FCout.caracteresMesures += longueur;
    l.xs.push_back(l.xs.back() + l.runs[m.run].police->mesures.horizontalAdvance(l.texte.mid(m.debut, longueur)));
  }
}

void TDessinRapport::MesurerJusquAX(LigneDessin& l, qreal x) const {
  while (l.xs.back() < x && l.xs.size() <= l.morceaux.size()) MesurerJusquAuMorceau(l, l.xs.size());
}

std::size_t TDessinRapport::MorceauDeColonne(const LigneDessin& l, int colonne) const {
  // the last piece that begins at or before the column
  const auto it = std::upper_bound(l.morceaux.begin(), l.morceaux.end(), colonne,
                                   [](int c, const LigneDessin::Morceau& m) { return c < m.debut; });
  return it == l.morceaux.begin() ? 0 : static_cast<std::size_t>(it - l.morceaux.begin()) - 1;
}

qreal TDessinRapport::AvanceDans(const LigneDessin& l, std::size_t k, int colonne) const {
  const LigneDessin::Morceau& m = l.morceaux[k];
  const int n = std::clamp(colonne, m.debut, m.fin) - m.debut;
  if (n == 0) return 0;
  FCout.caracteresMesures += n;
  return l.runs[m.run].police->mesures.horizontalAdvance(l.texte.mid(m.debut, n));
}
