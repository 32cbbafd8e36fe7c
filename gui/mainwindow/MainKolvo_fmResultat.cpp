// What the window shows once a report is made: the actions on it, and, when no image made it
// into the report, why.

#include <QFileInfo>
#include <QToolButton>
#include <string>
#include <vector>

#include "CheminsUtf8.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"

namespace {

QString Texte(const std::string& octets) { return CheminTexte(octets); }

bool Existe(const std::string& chemin) { return QFileInfo::exists(CheminTexte(chemin)); }

// Why a report holds no image: its folder is gone, its ticked files are gone, or none of
// them has data of the groups chosen.
QString RaisonRapportVide(const std::string& dossier, const std::vector<std::string>& cochees) {
  if (!dossier.empty() && !Existe(dossier)) {
    return TfmMainKolvo::tr("Aucune image : le dossier « %1 » n'existe plus.").arg(Texte(dossier));
  }
  bool uneExiste = false;
  for (const std::string& chemin : cochees) {
    if (Existe(chemin)) {
      uneExiste = true;
      break;
    }
  }
  if (!uneExiste && !cochees.empty()) {
    return TfmMainKolvo::tr("Aucune image : les images cochées n'existent plus.");
  }
  return TfmMainKolvo::tr("Aucune des images cochées n'a de données EXIF ou IPTC parmi les méta-données choisies.");
}

}  // namespace

void TfmMainKolvo::MajActionsResultat(const TRapport& rapport) {
  const bool images = rapport.nbRapportees > 0;
  // nothing to copy, save or print without an image; the views say why
  for (QToolButton* bt : {btCopierRes, btSauvegarderRes, btImprimerRes}) bt->setEnabled(images);
  if (images) return;
  const std::vector<bool> ticks = ImagesCochees();
  std::vector<std::string> cochees;
  const std::vector<TEnrNCI>& liste = *FListeImages;
  for (std::size_t i = 0; i < liste.size() && i < ticks.size(); ++i) {
    if (ticks[i]) cochees.push_back(liste[i].Chemin + liste[i].Nom);
  }
  const QString raison = RaisonRapportVide(FDossierLu, cochees);
  mmResFormate->FixerAvis(raison);
  mmResBrut->FixerAvis(raison);
}
