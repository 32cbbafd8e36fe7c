#include "mainwindow/ImpressionRapport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTextOption>
#include <QTimer>
#include <cmath>

namespace {

// A slice of work long enough to cost little in turns of the event loop, short enough that
// the window answers at once.
constexpr int kDureeTrancheMs = 25;
// Lines laid out in one step: most of them fit and cost a measure each.
constexpr int kLignesParEtape = 64;

}  // namespace

TImpressionRapport::TImpressionRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                                       std::unique_ptr<QPrinter> imprimante, QObject* parent)
    : QObject(parent), rapport_(std::move(rapport)), mode_(mode), police_(police), imprimante_(std::move(imprimante)) {
  // printed on paper: the default text colour is black whatever the screen's theme
  palette_.setColor(QPalette::Active, QPalette::Text, Qt::black);
}

TImpressionRapport::~TImpressionRapport() {
  // gone with its window: the job is given up without a word to a window being destroyed
  enCours_ = false;
  if (peintre_.isActive()) Finir(false);
}

bool TImpressionRapport::Ouvrir() {
  if (!peintre_.begin(imprimante_.get())) return false;
  dessin_ = std::make_unique<TDessinRapport>(rapport_, mode_, police_, imprimante_.get());
  // the painter's origin is the printable area's corner
  const QRect zone = imprimante_->pageLayout().paintRectPixels(imprimante_->resolution());
  largeur_ = zone.width();
  const QFontMetricsF mesures(QFont(police_, imprimante_.get()), imprimante_.get());
  hauteurPied_ = static_cast<int>(std::ceil(mesures.lineSpacing() * 2));
  hauteurCorps_ = std::max(zone.height() - hauteurPied_, 1);
  pages_ = {TDebutPage{}};
  return true;
}

void TImpressionRapport::Commencer() {
  enCours_ = true;
  if (!Ouvrir()) {
    QTimer::singleShot(0, this, [this] { Finir(false); });
    return;
  }
  QTimer::singleShot(0, this, &TImpressionRapport::Tranche);
}

void TImpressionRapport::Annuler() { annule_ = true; }

void TImpressionRapport::Tranche() {
  if (annule_) {
    Finir(false);
    return;
  }
  QElapsedTimer horloge;
  horloge.start();
  bool reste = true;
  while (reste && horloge.elapsed() < kDureeTrancheMs) reste = Etape();
  const auto n = static_cast<std::int64_t>(dessin_->NbLignes());
  const std::int64_t fait = lignesMisesEnPage_ + pagesImprimees_ * n / static_cast<std::int64_t>(pages_.size());
  // the layout counts for half the work, the pages for the other half
  emit Progression(static_cast<int>(fait * 1000 / std::max<std::int64_t>(2 * n, 1)), 1000);
  if (!reste) {
    Finir(true);
    return;
  }
  QTimer::singleShot(0, this, &TImpressionRapport::Tranche);
}

bool TImpressionRapport::Etape() {
  const int n = dessin_->NbLignes();
  if (lignesMisesEnPage_ < n) {
    const int fin = std::min(lignesMisesEnPage_ + kLignesParEtape, n);
    for (; lignesMisesEnPage_ < fin; ++lignesMisesEnPage_) MettreEnPage(lignesMisesEnPage_);
    return true;
  }
  if (pagesImprimees_ < static_cast<int>(pages_.size())) {
    ImprimerPage(pagesImprimees_++);
    return true;
  }
  return false;
}

void TImpressionRapport::Finir(bool complete) {
  const QString fichier = imprimante_->outputFileName();
  // a job given up is dropped where the printer allows it; a file half written is removed
  if (!complete && peintre_.isActive() && fichier.isEmpty()) imprimante_->abort();
  if (peintre_.isActive()) peintre_.end();
  if (!complete && !fichier.isEmpty()) QFile::remove(fichier);
  if (!enCours_) return;
  enCours_ = false;
  emit Terminee(complete);
}

bool TImpressionRapport::Depasse(int ligne) const { return depasse_[static_cast<std::size_t>(ligne)]; }

const std::vector<int>& TImpressionRapport::Coupures(int ligne) {
  if (ligne == ligneMiseEnForme_) return hauteurs_;
  ligneMiseEnForme_ = ligne;
  QString texte;
  QList<QTextLayout::FormatRange> formats;
  for (const TRunDessine& r : dessin_->Runs(ligne)) {
    QTextLayout::FormatRange f;
    f.start = static_cast<int>(texte.size());
    f.length = static_cast<int>(r.texte.size());
    f.format.setFont(r.police);
    f.format.setForeground(r.couleur.isValid() ? r.couleur : palette_.color(QPalette::Active, QPalette::Text));
    formats.append(f);
    texte += r.texte;
  }
  mise_ = std::make_unique<QTextLayout>(texte, QFont(police_, imprimante_.get()), imprimante_.get());
  QTextOption option;
  // a value without blanks, a long path, still breaks rather than leave the page
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  mise_->setTextOption(option);
  mise_->setFormats(formats);
  // the continuation starts where the line starts, at its indent
  const int retrait = dessin_->Retrait(ligne);
  hauteurs_.clear();
  int y = 0;
  mise_->beginLayout();
  for (QTextLine l = mise_->createLine(); l.isValid(); l = mise_->createLine()) {
    l.setLineWidth(std::max(largeur_ - retrait, 1));
    l.setPosition(QPointF(retrait, y));
    const int hauteur = std::max(static_cast<int>(std::ceil(l.height())), 1);
    hauteurs_.push_back(hauteur);
    y += hauteur;
  }
  mise_->endLayout();
  return hauteurs_;
}

void TImpressionRapport::MettreEnPage(int ligne) {
  const bool depasse = dessin_->Largeur(ligne) > largeur_;
  depasse_.push_back(depasse);
  const std::vector<int> seule = {dessin_->Hauteur(ligne)};
  const std::vector<int>& hauteurs = depasse ? Coupures(ligne) : seule;
  for (std::size_t k = 0; k < hauteurs.size(); ++k) {
    if (yPage_ > 0 && yPage_ + hauteurs[k] > hauteurCorps_) {
      pages_.push_back(TDebutPage{ligne, static_cast<int>(k)});
      yPage_ = 0;
    }
    yPage_ += hauteurs[k];
  }
}

void TImpressionRapport::ImprimerPage(int page) {
  if (page > 0) imprimante_->newPage();
  const TDebutPage debut = pages_[static_cast<std::size_t>(page)];
  const TDebutPage fin = static_cast<std::size_t>(page) + 1 < pages_.size() ? pages_[static_cast<std::size_t>(page) + 1]
                                                                            : TDebutPage{dessin_->NbLignes(), 0};
  int y = 0;
  for (int i = debut.ligne; i < dessin_->NbLignes() && (i < fin.ligne || (i == fin.ligne && fin.sousLigne > 0)); ++i) {
    if (!Depasse(i)) {
      // an empty selection at the line's start: each run is painted once, whole
      dessin_->Dessiner(peintre_, i, 0, y, 0, 0, palette_);
      y += dessin_->Hauteur(i);
      continue;
    }
    const std::vector<int>& hauteurs = Coupures(i);
    const int premiere = i == debut.ligne ? debut.sousLigne : 0;
    const int derniere = i == fin.ligne ? fin.sousLigne : static_cast<int>(hauteurs.size());
    peintre_.setPen(palette_.color(QPalette::Active, QPalette::Text));
    for (int k = premiere; k < derniere; ++k) {
      const QTextLine l = mise_->lineAt(k);
      l.draw(&peintre_, QPointF(0, y - l.y()));
      y += hauteurs[static_cast<std::size_t>(k)];
    }
  }
  DessinerPied(page);
}

void TImpressionRapport::DessinerPied(int page) {
  peintre_.setFont(QFont(police_, imprimante_.get()));
  peintre_.setPen(Qt::black);
  peintre_.drawText(QRect(0, hauteurCorps_, largeur_, hauteurPied_), Qt::AlignHCenter | Qt::AlignBottom,
                    QStringLiteral("Page %1 / %2").arg(page + 1).arg(pages_.size()));
}
