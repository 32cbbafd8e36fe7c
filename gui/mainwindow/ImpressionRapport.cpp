#include "mainwindow/ImpressionRapport.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QTextOption>
#include <QTimer>
#include <cmath>

#include "CheminsUtf8.h"
#include "fichiers/RemplacementFichier.h"

namespace {

// A slice of work long enough to cost little in turns of the event loop, short enough that
// the window answers at once.
constexpr int kDureeTrancheMs = 25;
// Lines laid out in one step: most of them fit and cost a measure each.
constexpr int kLignesParEtape = 64;
// The indent of a raw line's continuation, in points: as deep as the formatted view's items,
// so that a record's next line is not taken for the next record.
constexpr int kRetraitSuiteBrutePoints = 16;

}  // namespace

TImpressionRapport::TImpressionRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                                       std::unique_ptr<QPrinter> imprimante, QObject* parent)
    : QObject(parent), FRapport(std::move(rapport)), FMode(mode), FPolice(police), FImprimante(std::move(imprimante)) {
  // printed on paper: the default text colour is black whatever the screen's theme
  FPalette.setColor(QPalette::Active, QPalette::Text, Qt::black);
}

TImpressionRapport::~TImpressionRapport() {
  // gone with its window: the job is given up without a word to a window being destroyed
  FEnCours = false;
  if (FPeintre.isActive()) Finir(false);
}

bool TImpressionRapport::Ouvrir() {
  const QString cible = FImprimante->outputFileName();
  if (!cible.isEmpty()) {
    FFichier = std::make_unique<TRemplacementFichier>(CheminOctets(cible));
    if (!FFichier->Ouvert()) {
      FErreur = FFichier->Erreur();
      FFichier.reset();
      return false;
    }
    FImprimante->setOutputFileName(CheminTexte(OctetsDuChemin(FFichier->Temporaire())));
  }
  if (!FPeintre.begin(FImprimante.get())) return false;
  FDessin = std::make_unique<TDessinRapport>(FRapport, FMode, FPolice, FImprimante.get());
  // the painter's origin is the printable area's corner
  const QRect zone = FImprimante->pageLayout().paintRectPixels(FImprimante->resolution());
  FLargeur = zone.width();
  const QFontMetricsF mesures(QFont(FPolice, FImprimante.get()), FImprimante.get());
  FHauteurPied = static_cast<int>(std::ceil(mesures.lineSpacing() * 2));
  FHauteurCorps = std::max(zone.height() - FHauteurPied, 1);
  FPages = {TDebutPage{}};
  return true;
}

void TImpressionRapport::Commencer() {
  FEnCours = true;
  if (!Ouvrir()) {
    QTimer::singleShot(0, this, [this] { Finir(false); });
    return;
  }
  QTimer::singleShot(0, this, &TImpressionRapport::Tranche);
}

void TImpressionRapport::Annuler() { FAnnule = true; }

void TImpressionRapport::Tranche() {
  if (FAnnule) {
    Finir(false);
    return;
  }
  QElapsedTimer horloge;
  horloge.start();
  bool reste = true;
  while (reste && horloge.elapsed() < kDureeTrancheMs) reste = Etape();
  const auto n = static_cast<std::int64_t>(FDessin->NbLignes());
  const std::int64_t fait = FLignesMisesEnPage + FPagesImprimees * n / static_cast<std::int64_t>(FPages.size());
  // the layout counts for half the work, the pages for the other half
  emit Progression(static_cast<int>(fait * 1000 / std::max<std::int64_t>(2 * n, 1)), 1000);
  if (!reste) {
    Finir(true);
    return;
  }
  QTimer::singleShot(0, this, &TImpressionRapport::Tranche);
}

bool TImpressionRapport::Etape() {
  const int n = FDessin->NbLignes();
  if (FLignesMisesEnPage < n) {
    const int fin = std::min(FLignesMisesEnPage + kLignesParEtape, n);
    for (; FLignesMisesEnPage < fin; ++FLignesMisesEnPage) MettreEnPage(FLignesMisesEnPage);
    return true;
  }
  if (FPagesImprimees < static_cast<int>(FPages.size())) {
    ImprimerPage(FPagesImprimees++);
    return true;
  }
  return false;
}

void TImpressionRapport::Finir(bool complete) {
  // a job given up is dropped where the printer allows it
  if (!complete && FPeintre.isActive() && !FFichier) FImprimante->abort();
  if (FPeintre.isActive()) complete = FPeintre.end() && complete;
  if (FFichier) {
    // a file whole goes in the place of the former one; one half written goes away
    if (complete && !FFichier->Valider()) {
      FErreur = FFichier->Erreur();
      complete = false;
    }
    FFichier.reset();
  }
  if (!FEnCours) return;
  FEnCours = false;
  emit Terminee(complete);
}

bool TImpressionRapport::Depasse(int ligne) const { return FDepasse[static_cast<std::size_t>(ligne)]; }

const std::vector<int>& TImpressionRapport::Coupures(int ligne) {
  if (ligne == FLigneMiseEnForme) return FHauteurs;
  FLigneMiseEnForme = ligne;
  QString texte;
  QList<QTextLayout::FormatRange> formats;
  for (const TRunDessine& r : FDessin->Runs(ligne)) {
    QTextLayout::FormatRange f;
    f.start = static_cast<int>(texte.size());
    f.length = static_cast<int>(r.texte.size());
    f.format.setFont(r.police);
    f.format.setForeground(r.couleur.isValid() ? r.couleur : FPalette.color(QPalette::Active, QPalette::Text));
    formats.append(f);
    texte += r.texte;
  }
  FMise = std::make_unique<QTextLayout>(texte, QFont(FPolice, FImprimante.get()), FImprimante.get());
  QTextOption option;
  // a value without blanks, a long path, still breaks rather than leave the page
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  FMise->setTextOption(option);
  FMise->setFormats(formats);
  // the continuation of a formatted line starts at the line's indent; a raw line, which
  // starts at the margin as every record does, goes on further in
  const int retrait = FDessin->Retrait(ligne);
  const int retraitSuite =
      FMode == EModeVue::kBrut
          ? static_cast<int>(std::lround(kRetraitSuiteBrutePoints * FImprimante->logicalDpiX() / 72.0))
          : retrait;
  FHauteurs.clear();
  int y = 0;
  FMise->beginLayout();
  for (QTextLine l = FMise->createLine(); l.isValid(); l = FMise->createLine()) {
    const int x = FHauteurs.empty() ? retrait : retraitSuite;
    l.setLineWidth(std::max(FLargeur - x, 1));
    l.setPosition(QPointF(x, y));
    const int hauteur = std::max(static_cast<int>(std::ceil(l.height())), 1);
    FHauteurs.push_back(hauteur);
    y += hauteur;
  }
  FMise->endLayout();
  return FHauteurs;
}

void TImpressionRapport::MettreEnPage(int ligne) {
  const bool depasse = FDessin->Largeur(ligne) > FLargeur;
  FDepasse.push_back(depasse);
  const std::vector<int> seule = {FDessin->Hauteur(ligne)};
  const std::vector<int>& hauteurs = depasse ? Coupures(ligne) : seule;
  for (std::size_t k = 0; k < hauteurs.size(); ++k) {
    if (FYPage > 0 && FYPage + hauteurs[k] > FHauteurCorps) {
      FPages.push_back(TDebutPage{ligne, static_cast<int>(k)});
      FYPage = 0;
    }
    FYPage += hauteurs[k];
  }
}

void TImpressionRapport::ImprimerPage(int page) {
  if (page > 0) FImprimante->newPage();
  const TDebutPage debut = FPages[static_cast<std::size_t>(page)];
  const TDebutPage fin = static_cast<std::size_t>(page) + 1 < FPages.size() ? FPages[static_cast<std::size_t>(page) + 1]
                                                                            : TDebutPage{FDessin->NbLignes(), 0};
  int y = 0;
  for (int i = debut.ligne; i < FDessin->NbLignes() && (i < fin.ligne || (i == fin.ligne && fin.sousLigne > 0)); ++i) {
    if (!Depasse(i)) {
      // an empty selection at the line's start: each run is painted once, whole
      FDessin->Dessiner(FPeintre, i, 0, y, 0, 0, FPalette);
      y += FDessin->Hauteur(i);
      continue;
    }
    const std::vector<int>& hauteurs = Coupures(i);
    const int premiere = i == debut.ligne ? debut.sousLigne : 0;
    const int derniere = i == fin.ligne ? fin.sousLigne : static_cast<int>(hauteurs.size());
    FPeintre.setPen(FPalette.color(QPalette::Active, QPalette::Text));
    for (int k = premiere; k < derniere; ++k) {
      const QTextLine l = FMise->lineAt(k);
      l.draw(&FPeintre, QPointF(0, y - l.y()));
      y += hauteurs[static_cast<std::size_t>(k)];
    }
  }
  DessinerPied(page);
}

void TImpressionRapport::DessinerPied(int page) {
  FPeintre.setFont(QFont(FPolice, FImprimante.get()));
  FPeintre.setPen(Qt::black);
  FPeintre.drawText(QRect(0, FHauteurCorps, FLargeur, FHauteurPied), Qt::AlignHCenter | Qt::AlignBottom,
                    QStringLiteral("Page %1 / %2").arg(page + 1).arg(FPages.size()));
}
