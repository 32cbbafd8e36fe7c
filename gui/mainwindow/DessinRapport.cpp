#include "mainwindow/DessinRapport.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "mainwindow/CouleursEcran.h"
#include "TexteAffiche.h"
#include "metadata/Texte.h"

namespace {

// A piece is cut after about this many UTF-16 units: short enough that drawing or measuring
// one costs nothing, long enough that a line of megabytes holds few of them.
constexpr int kTailleMorceau = 256;
// Lines kept ready: short ones by the screenful many times over, made again as needed once
// there are more; a few long ones, the least recently used going first, so that a value of
// megabytes is converted and measured once however many short lines are painted around it.
constexpr std::size_t kNbCourtesGardees = 4096;
constexpr std::size_t kNbLonguesGardees = 4;
constexpr qsizetype kLongue = 4 * kTailleMorceau;
// What the width of a line not yet measured to its end is guessed from.
constexpr int kUnitesPourEstimer = 1024;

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

// A line made ready: its text, its runs, its pieces, and the left edges measured so far.
struct TDessinRapport::LigneDessin {
  struct Run {
    int debut = 0;
    int fin = 0;
    const Police* police = nullptr;
    QColor couleur;
  };
  struct Morceau {
    int debut = 0;
    int fin = 0;
    std::size_t run = 0;
  };
  QString texte;
  qreal retrait = 0;
  qreal ascent = 0;  // of the line's largest font: runs of different sizes share a baseline
  std::vector<Run> runs;
  std::vector<Morceau> morceaux;
  // xs[k]: left edge of piece k from the line's left edge, known for k < xs.size();
  // xs[morceaux.size()] is the line's end.
  std::vector<qreal> xs;
};

TDessinRapport::TDessinRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                               QPaintDevice* appareil)
    : FRapport(std::move(rapport)), FMode(mode), FBase(police), FAppareil(appareil),
      FPixelsParPoint(appareil->logicalDpiY() / 72.0) {
  const int n = NbLignes();
  FHauts.resize(static_cast<std::size_t>(n) + 1);
  // one height per point size: three sizes in the formatted view, one in the raw view
  std::map<int, int> hauteurs;
  int y = 0;
  for (int i = 0; i < n; ++i) {
    FHauts[static_cast<std::size_t>(i)] = y;
    const int taille = TailleLigne(i);
    auto it = hauteurs.find(taille);
    if (it == hauteurs.end()) {
      const QFontMetricsF& m = PoliceDe(taille, kStyleAucun).mesures;
      it = hauteurs.emplace(taille, static_cast<int>(std::ceil(m.lineSpacing()))).first;
    }
    y += it->second;
  }
  FHauts[static_cast<std::size_t>(n)] = y;
}

TDessinRapport::~TDessinRapport() = default;

int TDessinRapport::NbLignes() const {
  if (!FRapport) return 0;
  return static_cast<int>(FMode == EModeVue::kFormate ? FRapport->NbLignesFormatees() : FRapport->brut.NbLignes());
}

int TDessinRapport::TailleLigne(int ligne) const {
  if (FMode == EModeVue::kBrut) return FBase.pointSize();
  // the heights go through every line at once: the size is found without making the line
  return FRapport->formatee.TaillePoints(static_cast<std::size_t>(ligne));
}

const TDessinRapport::Police& TDessinRapport::PoliceDe(int taillePoints, unsigned style) const {
  auto& police = FPolices[{taillePoints, style}];
  if (!police) {
    // sizes in points are resolved against the device, so that a printer's page gets them too
    QFont f(FBase, FAppareil);
    f.setPointSize(std::max(taillePoints, 1));
    f.setBold(style & kStyleGras);
    f.setItalic(style & kStyleItalique);
    f.setUnderline(style & kStyleSouligne);
    f.setStrikeOut(style & kStyleBarre);
    police = std::make_unique<Police>(Police{f, QFontMetricsF(f, FAppareil)});
  }
  return *police;
}

int TDessinRapport::LigneA(int y) const {
  const int n = NbLignes();
  if (n == 0) return 0;
  const auto it = std::upper_bound(FHauts.begin(), FHauts.end() - 1, y);
  return std::clamp(static_cast<int>(it - FHauts.begin()) - 1, 0, n - 1);
}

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
    const auto i = static_cast<std::size_t>(ligne);
    const QString separateur = TexteAffiche(FRapport->separateur);
    QString texte;
    for (std::size_t k = 0; k < FRapport->brut.NbChamps(i); ++k) {
      texte += TexteAffiche(FRapport->brut.Champ(i, k));
      texte += separateur;
    }
    ajouter(texte, PoliceDe(FBase.pointSize(), kStyleAucun), QColor());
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
  const auto longue = std::find_if(FLongues.begin(), FLongues.end(), [ligne](const auto& l) { return l.first == ligne; });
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

QString TDessinRapport::Texte(int ligne) const {
  if (ligne < 0 || ligne >= NbLignes()) return {};
  if (const LigneDessin* l = LigneGardee(ligne)) return l->texte;
  // made without being kept: a pass over every line (a copy, a screen reader's count) must
  // not fill the lines kept for painting
  if (FMode == EModeVue::kBrut) {
    const auto i = static_cast<std::size_t>(ligne);
    const QString separateur = TexteAffiche(FRapport->separateur);
    QString texte;
    for (std::size_t k = 0; k < FRapport->brut.NbChamps(i); ++k) {
      texte += TexteAffiche(FRapport->brut.Champ(i, k));
      texte += separateur;
    }
    return texte;
  }
  QString texte;
  for (const TSegment& s : FRapport->LigneFormatee(static_cast<std::size_t>(ligne)).segments) texte += TexteAffiche(s.texte);
  return texte;
}

int TDessinRapport::Longueur(int ligne) const { return static_cast<int>(Texte(ligne).size()); }

int TDessinRapport::Retrait(int ligne) const {
  if (FMode == EModeVue::kBrut || ligne < 0 || ligne >= NbLignes()) return 0;
  return static_cast<int>(std::lround(FRapport->LigneFormatee(static_cast<std::size_t>(ligne)).retraitPoints *
                                      FAppareil->logicalDpiX() / 72.0));
}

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
    for (std::size_t j = 0; j < k; ++j) largeur = std::max(largeur, LargeurConnue(static_cast<int>(longueurs[j].second)));
    return largeur;
  }
  // where each raw row's block begins in the formatted view; a block ends where the next begins
  std::vector<int> debuts(brut.NbLignes() + 1, n);
  for (const TEnrPositions& p : FRapport->positions) {
    if (p.LigneBrut > 0 && static_cast<std::size_t>(p.LigneBrut) < debuts.size()) debuts[static_cast<std::size_t>(p.LigneBrut)] = p.LigneFormate;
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

QColor TDessinRapport::CouleurRun(const QColor& couleur, const QPalette& palette) const {
  if (!couleur.isValid()) return palette.color(QPalette::Active, QPalette::Text);
  return FAdapterCouleurs ? CouleurLisible(couleur, palette.color(QPalette::Active, QPalette::Base)) : couleur;
}

TDessinRapport::TRunA TDessinRapport::RunA(int ligne, int colonne, const QPalette& palette) const {
  if (ligne < 0 || ligne >= NbLignes()) return {};
  const LigneDessin& l = Ligne(ligne);
  if (l.runs.empty()) return {};
  // the first run that ends after the column, else the last
  auto it =
      std::find_if(l.runs.begin(), l.runs.end(), [colonne](const LigneDessin::Run& r) { return colonne < r.fin; });
  if (it == l.runs.end()) --it;
  return {it->debut, it->fin, it->police->police, CouleurRun(it->couleur, palette)};
}

qreal TDessinRapport::Dessiner(QPainter& p, int ligne, qreal x, qreal y, int selDebut, int selFin,
                               const QPalette& palette) const {
  if (ligne < 0 || ligne >= NbLignes()) return 0;
  LigneDessin& l = Ligne(ligne);
  // the horizontal span that shows, in the line's own coordinates
  QRectF zone = p.worldTransform().inverted().mapRect(
      QRectF(0, 0, p.device()->width(), p.device()->height()));
  if (p.hasClipping()) zone = zone.intersected(p.clipBoundingRect());
  const qreal gauche = zone.left() - x;
  const qreal droite = zone.right() - x;

  const qreal haut = y;
  const qreal hauteur = Hauteur(ligne);
  const qreal ligneDeBase = haut + l.ascent;
  const QColor surlignage = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor texteSurligne = palette.color(QPalette::Active, QPalette::HighlightedText);
  const auto couleurDe = [&](const LigneDessin::Run& r) { return CouleurRun(r.couleur, palette); };

  MesurerJusquAX(l, droite);
  // Marks without width pile up on the same pixels: past what the width shown could hold,
  // a line's characters are not drawn.
  const std::int64_t plafond = static_cast<std::int64_t>(8 * std::max<qreal>(droite - gauche, 0)) + 2 * kTailleMorceau;
  std::int64_t dessines = 0;
  // the first piece that ends after the left edge of what shows
  const auto it = std::upper_bound(l.xs.begin(), l.xs.end(), gauche);
  std::size_t k = it == l.xs.begin() ? 0 : static_cast<std::size_t>(it - l.xs.begin()) - 1;
  for (; k < l.morceaux.size() && k + 1 < l.xs.size() && l.xs[k] <= droite && dessines < plafond; ++k) {
    const LigneDessin::Morceau& m = l.morceaux[k];
    const LigneDessin::Run& r = l.runs[m.run];
    const QFontMetricsF& mesures = r.police->mesures;
    const QString morceau = l.texte.mid(m.debut, m.fin - m.debut);
    const int longueur = static_cast<int>(morceau.size());
    const qreal xm = x + l.xs[k];
    const int a = std::clamp(selDebut - m.debut, 0, longueur);
    const int b = std::clamp(selFin - m.debut, 0, longueur);
    p.setFont(r.police->police);
    FCout.caracteresDessines += longueur;
    dessines += longueur;
    if (a == b) {
      // most pieces: unselected
      p.setPen(couleurDe(r));
      p.drawText(QPointF(xm, ligneDeBase), morceau);
      continue;
    }
    // three parts: before, inside and after the selection
    const int bornes[4] = {0, a, b, longueur};
    for (int j = 0; j < 3; ++j) {
      if (bornes[j + 1] <= bornes[j]) continue;
      const QString partie = morceau.mid(bornes[j], bornes[j + 1] - bornes[j]);
      const qreal xp = xm + mesures.horizontalAdvance(morceau.left(bornes[j]));
      if (j == 1) {
        p.fillRect(QRectF(xp, haut, mesures.horizontalAdvance(partie), hauteur), surlignage);
        p.setPen(texteSurligne);
      } else {
        p.setPen(couleurDe(r));
      }
      p.drawText(QPointF(xp, ligneDeBase), partie);
    }
  }
  const qreal fin = LargeurConnue(l);
  const int longueurLigne = static_cast<int>(l.texte.size());
  // a selection that holds the line break shows it as a little room after the text, once
  // the end of the line is known
  if (selFin > longueurLigne && selDebut <= longueurLigne && l.xs.size() > l.morceaux.size()) {
    const LigneDessin::Run* dernier = l.runs.empty() ? nullptr : &l.runs.back();
    const qreal espace = dernier == nullptr ? 4 : dernier->police->mesures.horizontalAdvance(QLatin1Char(' '));
    p.fillRect(QRectF(x + fin, haut, espace, hauteur), surlignage);
  }
  return fin;
}
