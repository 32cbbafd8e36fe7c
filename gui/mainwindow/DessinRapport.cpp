#include "mainwindow/DessinRapport.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "TexteAffiche.h"
#include "mainwindow/CouleursEcran.h"
#include "mainwindow/DessinRapportLigne.h"
#include "metadata/Texte.h"

TDessinRapport::TDessinRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                               QPaintDevice* appareil)
    : FRapport(std::move(rapport)),
      FMode(mode),
      FBase(police),
      FAppareil(appareil),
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

QString TDessinRapport::Texte(int ligne) const {
  if (ligne < 0 || ligne >= NbLignes()) return {};
  if (const LigneDessin* l = LigneGardee(ligne)) return l->texte;
  // made without being kept: a pass over every line (a copy, a screen reader's count) must
  // not fill the lines kept for painting
  if (FMode == EModeVue::kBrut) return TexteBrut(static_cast<std::size_t>(ligne));
  QString texte;
  for (const TSegment& s : FRapport->LigneFormatee(static_cast<std::size_t>(ligne)).segments)
    texte += TexteAffiche(s.texte);
  return texte;
}

QString TDessinRapport::TexteBrut(std::size_t i) const {
  const QString separateur = TexteAffiche(FRapport->separateur);
  QString texte;
  for (std::size_t k = 0; k < FRapport->brut.NbChamps(i); ++k) {
    texte += TexteAffiche(FRapport->brut.Champ(i, k));
    texte += separateur;
  }
  return texte;
}

int TDessinRapport::Longueur(int ligne) const { return static_cast<int>(Texte(ligne).size()); }

int TDessinRapport::Retrait(int ligne) const {
  if (FMode == EModeVue::kBrut || ligne < 0 || ligne >= NbLignes()) return 0;
  return static_cast<int>(std::lround(FRapport->LigneFormatee(static_cast<std::size_t>(ligne)).retraitPoints *
                                      FAppareil->logicalDpiX() / 72.0));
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

// What the painting of one line keeps from piece to piece.
struct TDessinRapport::Peinture {
  QPainter& p;
  const QPalette& palette;
  qreal x;  // the line's left edge
  qreal haut;
  qreal hauteur;
  qreal ligneDeBase;
  int selDebut;
  int selFin;
};

qreal TDessinRapport::Dessiner(QPainter& p, int ligne, qreal x, qreal y, int selDebut, int selFin,
                               const QPalette& palette) const {
  if (ligne < 0 || ligne >= NbLignes()) return 0;
  LigneDessin& l = Ligne(ligne);
  // the horizontal span that shows, in the line's own coordinates
  QRectF zone = p.worldTransform().inverted().mapRect(QRectF(0, 0, p.device()->width(), p.device()->height()));
  if (p.hasClipping()) zone = zone.intersected(p.clipBoundingRect());
  const qreal gauche = zone.left() - x;
  const qreal droite = zone.right() - x;
  const Peinture peinture{p, palette, x, y, static_cast<qreal>(Hauteur(ligne)), y + l.ascent, selDebut, selFin};

  MesurerJusquAX(l, droite);
  // Marks without width pile up on the same pixels: past what the width shown could hold,
  // a line's characters are not drawn.
  const std::int64_t plafond = static_cast<std::int64_t>(8 * std::max<qreal>(droite - gauche, 0)) + 2 * kTailleMorceau;
  std::int64_t dessines = 0;
  // the first piece that ends after the left edge of what shows
  const auto it = std::upper_bound(l.xs.begin(), l.xs.end(), gauche);
  std::size_t k = it == l.xs.begin() ? 0 : static_cast<std::size_t>(it - l.xs.begin()) - 1;
  for (; k < l.morceaux.size() && k + 1 < l.xs.size() && l.xs[k] <= droite && dessines < plafond; ++k) {
    dessines += DessinerMorceau(l, k, peinture);
  }
  const qreal fin = LargeurConnue(l);
  const int longueurLigne = static_cast<int>(l.texte.size());
  // a selection that holds the line break shows it as a little room after the text, once
  // the end of the line is known
  if (selFin > longueurLigne && selDebut <= longueurLigne && l.xs.size() > l.morceaux.size()) {
    const LigneDessin::Run* dernier = l.runs.empty() ? nullptr : &l.runs.back();
    const qreal espace = dernier == nullptr ? 4 : dernier->police->mesures.horizontalAdvance(QLatin1Char(' '));
    p.fillRect(QRectF(x + fin, y, espace, peinture.hauteur), palette.color(QPalette::Active, QPalette::Highlight));
  }
  return fin;
}

int TDessinRapport::DessinerMorceau(const LigneDessin& l, std::size_t k, const Peinture& d) const {
  const LigneDessin::Morceau& m = l.morceaux[k];
  const LigneDessin::Run& r = l.runs[m.run];
  const QFontMetricsF& mesures = r.police->mesures;
  const QString morceau = l.texte.mid(m.debut, m.fin - m.debut);
  const int longueur = static_cast<int>(morceau.size());
  const qreal xm = d.x + l.xs[k];
  const int a = std::clamp(d.selDebut - m.debut, 0, longueur);
  const int b = std::clamp(d.selFin - m.debut, 0, longueur);
  d.p.setFont(r.police->police);
  FCout.caracteresDessines += longueur;
  if (a == b) {
    // most pieces: unselected
    d.p.setPen(CouleurRun(r.couleur, d.palette));
    d.p.drawText(QPointF(xm, d.ligneDeBase), morceau);
    return longueur;
  }
  // three parts: before, inside and after the selection
  const int bornes[4] = {0, a, b, longueur};
  for (int j = 0; j < 3; ++j) {
    if (bornes[j + 1] <= bornes[j]) continue;
    const QString partie = morceau.mid(bornes[j], bornes[j + 1] - bornes[j]);
    const qreal xp = xm + mesures.horizontalAdvance(morceau.left(bornes[j]));
    if (j == 1) {
      d.p.fillRect(QRectF(xp, d.haut, mesures.horizontalAdvance(partie), d.hauteur),
                   d.palette.color(QPalette::Active, QPalette::Highlight));
      d.p.setPen(d.palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
      d.p.setPen(CouleurRun(r.couleur, d.palette));
    }
    d.p.drawText(QPointF(xp, d.ligneDeBase), partie);
  }
  return longueur;
}
