#include "mainwindow/DessinRapport.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "metadata/Texte.h"

QString TexteAffiche(std::string_view octets) {
  const std::string utf8 = VersUtf8(octets);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

TDessinRapport::TDessinRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                               QPaintDevice* appareil)
    : rapport_(std::move(rapport)), mode_(mode), base_(police), appareil_(appareil),
      pixelsParPoint_(appareil->logicalDpiY() / 72.0) {
  const int n = NbLignes();
  hauts_.resize(static_cast<std::size_t>(n) + 1);
  // one height per point size: three sizes in the formatted view, one in the raw view
  std::map<int, int> hauteurs;
  int y = 0;
  for (int i = 0; i < n; ++i) {
    hauts_[static_cast<std::size_t>(i)] = y;
    const int taille = TailleLigne(i);
    auto it = hauteurs.find(taille);
    if (it == hauteurs.end()) {
      const QFontMetricsF& m = PoliceDe(taille, kStyleAucun).mesures;
      it = hauteurs.emplace(taille, static_cast<int>(std::ceil(m.lineSpacing()))).first;
    }
    y += it->second;
  }
  hauts_[static_cast<std::size_t>(n)] = y;
}

int TDessinRapport::NbLignes() const {
  if (!rapport_) return 0;
  return static_cast<int>(mode_ == EModeVue::kFormate ? rapport_->NbLignesFormatees() : rapport_->brut.NbLignes());
}

int TDessinRapport::TailleLigne(int ligne) const {
  if (mode_ == EModeVue::kBrut) return base_.pointSize();
  // the heights go through every line at once: the size is found without making the line
  return rapport_->formatee.TaillePoints(static_cast<std::size_t>(ligne));
}

const TDessinRapport::Police& TDessinRapport::PoliceDe(int taillePoints, unsigned style) const {
  auto& police = polices_[{taillePoints, style}];
  if (!police) {
    // sizes in points are resolved against the device, so that a printer's page gets them too
    QFont f(base_, appareil_);
    f.setPointSize(std::max(taillePoints, 1));
    f.setBold(style & kStyleGras);
    f.setItalic(style & kStyleItalique);
    f.setUnderline(style & kStyleSouligne);
    f.setStrikeOut(style & kStyleBarre);
    police = std::make_unique<Police>(Police{f, QFontMetricsF(f, appareil_)});
  }
  return *police;
}

int TDessinRapport::LigneA(int y) const {
  const int n = NbLignes();
  if (n == 0) return 0;
  const auto it = std::upper_bound(hauts_.begin(), hauts_.end() - 1, y);
  return std::clamp(static_cast<int>(it - hauts_.begin()) - 1, 0, n - 1);
}

QString TDessinRapport::Texte(int ligne) const {
  if (ligne < 0 || ligne >= NbLignes()) return {};
  // Each piece is made text on its own: a folder whose name is not UTF-8 must not turn the
  // UTF-8 values beside it into Windows-1252 characters.
  QString texte;
  if (mode_ == EModeVue::kBrut) {
    const auto i = static_cast<std::size_t>(ligne);
    const QString separateur = TexteAffiche(rapport_->separateur);
    for (std::size_t k = 0; k < rapport_->brut.NbChamps(i); ++k) {
      texte += TexteAffiche(rapport_->brut.Champ(i, k));
      texte += separateur;
    }
    return texte;
  }
  for (const TSegment& s : rapport_->LigneFormatee(static_cast<std::size_t>(ligne)).segments) texte += TexteAffiche(s.texte);
  return texte;
}

int TDessinRapport::Retrait(int ligne) const {
  if (mode_ == EModeVue::kBrut || ligne < 0 || ligne >= NbLignes()) return 0;
  return static_cast<int>(std::lround(rapport_->LigneFormatee(static_cast<std::size_t>(ligne)).retraitPoints *
                                      appareil_->logicalDpiX() / 72.0));
}

std::vector<TRunDessine> TDessinRapport::Runs(int ligne) const {
  std::vector<TRunDessine> runs;
  if (ligne < 0 || ligne >= NbLignes()) return runs;
  qreal x = Retrait(ligne);
  const auto ajouter = [&](QString texte, const Police& p, QColor couleur) {
    const qreal largeur = p.mesures.horizontalAdvance(texte);
    runs.push_back(TRunDessine{std::move(texte), p.police, couleur, x, largeur, &p.mesures});
    x += largeur;
  };
  if (mode_ == EModeVue::kBrut) {
    ajouter(Texte(ligne), PoliceDe(base_.pointSize(), kStyleAucun), QColor());
    return runs;
  }
  const TLigneFormatee l = rapport_->LigneFormatee(static_cast<std::size_t>(ligne));
  for (const TSegment& s : l.segments) {
    const QColor couleur = s.couleurDefaut ? QColor() : QColor(s.couleur.rouge, s.couleur.vert, s.couleur.bleu);
    ajouter(TexteAffiche(s.texte), PoliceDe(s.taillePoints, s.style), couleur);
  }
  return runs;
}

qreal TDessinRapport::Largeur(int ligne) const {
  const std::vector<TRunDessine> runs = Runs(ligne);
  return runs.empty() ? 0 : runs.back().x + runs.back().largeur;
}

qreal TDessinRapport::LargeurEstimee() const {
  // Measuring every line would cost as much as laying the report out. The raw rows longest
  // in bytes are measured; in the formatted view, the blocks of the rows that hold the
  // longest values (the name among them, the folder apart: it is in the title alone), with
  // the title. The widest of them gives the range.
  constexpr std::size_t kMesurees = 64;
  const int n = NbLignes();
  const TVueBrute& brut = rapport_->brut;
  const bool formate = mode_ == EModeVue::kFormate;
  if (formate && n == 0) return 0;
  std::vector<std::pair<std::size_t, std::size_t>> longueurs;
  longueurs.reserve(brut.NbLignes());
  for (std::size_t r = formate ? 1 : 0; r < brut.NbLignes(); ++r) {
    std::size_t octets = 0;
    std::size_t k = 0;
    brut.PourChaqueChamp(r, [&](std::string_view champ) {
      if (!formate) {
        octets += champ.size() + rapport_->separateur.size();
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
    for (std::size_t j = 0; j < k; ++j) largeur = std::max(largeur, Largeur(static_cast<int>(longueurs[j].second)));
    return largeur;
  }
  // where each raw row's block begins in the formatted view; a block ends where the next begins
  std::vector<int> debuts(brut.NbLignes() + 1, n);
  for (const TEnrPositions& p : rapport_->positions) {
    if (p.LigneBrut > 0 && static_cast<std::size_t>(p.LigneBrut) < debuts.size()) debuts[static_cast<std::size_t>(p.LigneBrut)] = p.LigneFormate;
  }
  largeur = Largeur(0);
  for (std::size_t j = 0; j < k; ++j) {
    const std::size_t r = longueurs[j].second;
    for (int i = debuts[r]; i < std::min(debuts[r + 1], n); ++i) largeur = std::max(largeur, Largeur(i));
  }
  return largeur;
}

qreal TDessinRapport::XColonne(int ligne, int colonne) const {
  qreal x = Retrait(ligne);
  int debut = 0;
  for (const TRunDessine& r : Runs(ligne)) {
    const int fin = debut + static_cast<int>(r.texte.size());
    if (colonne <= fin) return r.x + r.mesures->horizontalAdvance(r.texte.left(colonne - debut));
    x = r.x + r.largeur;
    debut = fin;
  }
  return x;
}

int TDessinRapport::ColonneA(int ligne, qreal x) const {
  int debut = 0;
  for (const TRunDessine& r : Runs(ligne)) {
    const int longueur = static_cast<int>(r.texte.size());
    if (x < r.x + r.largeur) {
      const QFontMetricsF& m = *r.mesures;
      qreal gauche = r.x;
      for (int c = 0; c < longueur; ++c) {
        const qreal droite = r.x + m.horizontalAdvance(r.texte.left(c + 1));
        if (x < (gauche + droite) / 2) return debut + c;
        gauche = droite;
      }
    }
    debut += longueur;
  }
  return debut;
}

qreal TDessinRapport::Dessiner(QPainter& p, int ligne, qreal x, qreal y, int selDebut, int selFin,
                               const QPalette& palette) const {
  const std::vector<TRunDessine> runs = Runs(ligne);
  const qreal haut = y;
  const qreal hauteur = Hauteur(ligne);
  // the baseline of the line's largest font, so that runs of different sizes share it
  qreal ascent = 0;
  for (const TRunDessine& r : runs) ascent = std::max(ascent, r.mesures->ascent());
  const qreal ligneDeBase = haut + ascent;
  const QColor surlignage = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor texteSurligne = palette.color(QPalette::Active, QPalette::HighlightedText);
  const QColor texte = palette.color(QPalette::Active, QPalette::Text);
  int debut = 0;
  for (const TRunDessine& r : runs) {
    const int longueur = static_cast<int>(r.texte.size());
    const int a = std::clamp(selDebut - debut, 0, longueur);
    const int b = std::clamp(selFin - debut, 0, longueur);
    const QFontMetricsF& m = *r.mesures;
    p.setFont(r.police);
    if (a == b) {
      // most lines: one piece, unselected
      p.setPen(r.couleur.isValid() ? r.couleur : texte);
      p.drawText(QPointF(x + r.x, ligneDeBase), r.texte);
      debut += longueur;
      continue;
    }
    // three pieces: before, inside and after the selection
    const int bornes[4] = {0, a, b, longueur};
    for (int k = 0; k < 3; ++k) {
      if (bornes[k + 1] <= bornes[k]) continue;
      const QString morceau = r.texte.mid(bornes[k], bornes[k + 1] - bornes[k]);
      const qreal xm = x + r.x + m.horizontalAdvance(r.texte.left(bornes[k]));
      if (k == 1) {
        p.fillRect(QRectF(xm, haut, m.horizontalAdvance(morceau), hauteur), surlignage);
        p.setPen(texteSurligne);
      } else {
        p.setPen(r.couleur.isValid() ? r.couleur : texte);
      }
      p.drawText(QPointF(xm, ligneDeBase), morceau);
    }
    debut += longueur;
  }
  const qreal fin = runs.empty() ? Retrait(ligne) : runs.back().x + runs.back().largeur;
  // a selection that holds the line break shows it as a little room after the text
  if (selFin > debut && selDebut <= debut) {
    const qreal espace = runs.empty() ? 4 : runs.back().mesures->horizontalAdvance(QLatin1Char(' '));
    p.fillRect(QRectF(x + fin, haut, espace, hauteur), surlignage);
  }
  return fin;
}
