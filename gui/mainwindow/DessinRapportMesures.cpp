// The widths of a report's lines and the columns under a position, measured on the drawing's
// device as far as each question needs.

#include <QPaintDevice>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <functional>

#include "mainwindow/DessinRapportLigne.h"

namespace {

// What the width of a line not yet measured to its end is guessed from.
constexpr int kUnitesPourEstimer = 1024;

}  // namespace

std::vector<TRunDessine> TDessinRapport::Runs(int ligne) const {
  std::vector<TRunDessine> runs;
  if (ligne < 0 || ligne >= NbLignes()) return runs;
  LigneDessin& l = Ligne(ligne);
  MesurerJusquAuMorceau(l, l.morceaux.size());
  std::size_t k = 0;
  for (const LigneDessin::Run& r : l.runs) {
    while (l.morceaux[k].debut < r.debut) ++k;
    std::size_t fin = k;
    while (fin < l.morceaux.size() && l.morceaux[fin].run == l.morceaux[k].run) ++fin;
    runs.push_back(TRunDessine{l.texte.mid(r.debut, r.fin - r.debut), r.police->police, r.couleur, l.xs[k],
                               l.xs[fin] - l.xs[k], &r.police->mesures});
    k = fin;
  }
  return runs;
}

qreal TDessinRapport::Largeur(int ligne) const {
  if (ligne < 0 || ligne >= NbLignes()) return 0;
  LigneDessin& l = Ligne(ligne);
  MesurerJusquAuMorceau(l, l.morceaux.size());
  return l.xs.back();
}

qreal TDessinRapport::LargeurConnue(LigneDessin& l) const {
  // enough of the line for a fair mean
  while (l.xs.size() <= l.morceaux.size() && l.morceaux[l.xs.size() - 1].debut < kUnitesPourEstimer) {
    MesurerJusquAuMorceau(l, l.xs.size());
  }
  if (l.xs.size() > l.morceaux.size()) return l.xs.back();
  const int mesurees = l.morceaux[l.xs.size() - 1].debut;
  const qreal moyenne = (l.xs.back() - l.retrait) / std::max(mesurees, 1);
  return l.xs.back() + moyenne * (static_cast<qreal>(l.texte.size()) - mesurees);
}

qreal TDessinRapport::LargeurConnue(int ligne) const {
  if (ligne < 0 || ligne >= NbLignes()) return 0;
  return LargeurConnue(Ligne(ligne));
}

qreal TDessinRapport::LargeurEstimee() const {
  // Measuring every line would cost as much as laying the report out. The raw rows longest
  // in bytes are measured; in the formatted view, the blocks of the rows that hold the
  // longest values (the name among them, the folder apart: it is in the title alone), with
  // the title. The widest of them gives the range.
  constexpr std::size_t kMesurees = 64;
  const int n = NbLignes();
  const TVueBrute& brut = FRapport->brut;
  const bool formate = FMode == EModeVue::kFormate;
  if (formate && n == 0) return 0;
  std::vector<std::pair<std::size_t, std::size_t>> longueurs;
  longueurs.reserve(brut.NbLignes());
  for (std::size_t r = formate ? 1 : 0; r < brut.NbLignes(); ++r) {
    std::size_t octets = 0;
    std::size_t k = 0;
    brut.PourChaqueChamp(r, [&](std::string_view champ) {
      if (!formate) {
        octets += champ.size() + FRapport->separateur.size();
      } else if (k++ > 0) {
        octets = std::max(octets, champ.size());
      }
    });
    longueurs.emplace_back(octets, r);
  }
  const std::size_t k = std::min(kMesurees, longueurs.size());
  std::partial_sort(longueurs.begin(), longueurs.begin() + static_cast<std::ptrdiff_t>(k), longueurs.end(),
                    std::greater<>());
  qreal largeur = 0;
  if (!formate) {
    for (std::size_t j = 0; j < k; ++j)
      largeur = std::max(largeur, LargeurConnue(static_cast<int>(longueurs[j].second)));
    return largeur;
  }
  // where each raw row's block begins in the formatted view; a block ends where the next begins
  std::vector<int> debuts(brut.NbLignes() + 1, n);
  for (const TEnrPositions& p : FRapport->positions) {
    if (p.LigneBrut > 0 && static_cast<std::size_t>(p.LigneBrut) < debuts.size())
      debuts[static_cast<std::size_t>(p.LigneBrut)] = p.LigneFormate;
  }
  largeur = LargeurConnue(0);
  for (std::size_t j = 0; j < k; ++j) {
    const std::size_t r = longueurs[j].second;
    for (int i = debuts[r]; i < std::min(debuts[r + 1], n); ++i) largeur = std::max(largeur, LargeurConnue(i));
  }
  return largeur;
}

qreal TDessinRapport::XColonne(int ligne, int colonne) const {
  if (ligne < 0 || ligne >= NbLignes()) return 0;
  LigneDessin& l = Ligne(ligne);
  const std::size_t k = MorceauDeColonne(l, colonne);
  MesurerJusquAuMorceau(l, k);
  return l.xs[k] + AvanceDans(l, k, colonne);
}

int TDessinRapport::ColonneA(int ligne, qreal x) const {
  if (ligne < 0 || ligne >= NbLignes()) return 0;
  LigneDessin& l = Ligne(ligne);
  MesurerJusquAX(l, x);
  // the piece under x, or the last one when x lies past the line's end
  const auto it = std::upper_bound(l.xs.begin(), l.xs.end(), x);
  std::size_t k = it == l.xs.begin() ? 0 : static_cast<std::size_t>(it - l.xs.begin()) - 1;
  if (k >= l.morceaux.size()) return static_cast<int>(l.texte.size());
  const LigneDessin::Morceau& m = l.morceaux[k];
  const QString morceau = l.texte.mid(m.debut, m.fin - m.debut);
  // One layout of the piece gives the advance to every edge of a grapheme cluster; the
  // nearest edge to x wins.
  QTextLayout disposition(morceau, l.runs[m.run].police->police, FAppareil);
  disposition.beginLayout();
  QTextLine ligneTexte = disposition.createLine();
  disposition.endLayout();
  FCout.caracteresMesures += morceau.size();
  if (!ligneTexte.isValid()) return m.debut;
  const qreal xDansMorceau = x - l.xs[k];
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, morceau);
  qsizetype bord = 0;
  qreal xBord = 0;
  for (qsizetype suivant = graphemes.toNextBoundary(); suivant > 0; suivant = graphemes.toNextBoundary()) {
    const qreal xSuivant = ligneTexte.cursorToX(static_cast<int>(suivant));
    if (xDansMorceau < (xBord + xSuivant) / 2) break;
    bord = suivant;
    xBord = xSuivant;
  }
  return m.debut + static_cast<int>(bord);
}
