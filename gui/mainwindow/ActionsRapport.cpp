#include "mainwindow/ActionsRapport.h"

#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <climits>
#include <cstring>
#include <sstream>

#include "BigIniFiles/RemplacementFichier.h"
#include "mainwindow/VueRapport.h"
#include "report/EcrireHTML.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"

namespace {

QByteArray Octets(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// The runs of a line between two columns of its displayed text.
TLigneFormatee Couper(const TLigneFormatee& ligne, int debut, int fin) {
  TLigneFormatee coupee{ligne.retraitPoints, {}};
  int colonne = 0;
  for (const TSegment& s : ligne.segments) {
    const QString texte = TexteAffiche(s.texte);
    const int longueur = static_cast<int>(texte.size());
    const int a = std::clamp(debut - colonne, 0, longueur);
    const int b = std::clamp(fin - colonne, 0, longueur);
    if (b > a || (coupee.segments.empty() && s.texte.empty())) {
      TSegment morceau = s;
      morceau.texte = texte.mid(a, b - a).toStdString();
      coupee.segments.push_back(std::move(morceau));
    }
    colonne += longueur;
  }
  // a line keeps one run, which gives an empty line its size
  if (coupee.segments.empty()) {
    TSegment vide = ligne.segments.empty() ? TSegment{} : ligne.segments.front();
    vide.texte.clear();
    coupee.segments.push_back(std::move(vide));
  }
  return coupee;
}

}  // namespace

std::vector<TLigneFormatee> ExtraitFormate(const TRapport& rapport, TPositionTexte debut, TPositionTexte fin) {
  std::vector<TLigneFormatee> extrait;
  const int n = static_cast<int>(rapport.NbLignesFormatees());
  for (int i = std::max(debut.ligne, 0); i <= fin.ligne && i < n; ++i) {
    // a selection that ends at the start of a line holds that line's break before it, not the line
    if (i == fin.ligne && fin.colonne == 0 && i > debut.ligne) break;
    const int a = i == debut.ligne ? debut.colonne : 0;
    const int b = i == fin.ligne ? fin.colonne : INT_MAX;
    extrait.push_back(Couper(rapport.LigneFormatee(static_cast<std::size_t>(i)), a, b));
  }
  return extrait;
}

QMimeData* DonneesPressePapiers(const TVueRapport& vue) {
  auto* donnees = new QMimeData;
  donnees->setText(vue.TexteSelection());
  if (vue.Mode() == EModeVue::kFormate && vue.Rapport()) {
    const TPositionTexte debut = vue.SelectionDebut();
    const TPositionTexte fin = vue.SelectionFin();
    // the whole view is written from the report itself, without a copy of its lines
    const bool tout = debut == TPositionTexte{} && fin >= vue.Fin();
    std::ostringstream rtf;
    std::ostringstream html;
    if (tout) {
      EcrireRTF(rtf, *vue.Rapport());
      EcrireHTML(html, *vue.Rapport());
    } else {
      const std::vector<TLigneFormatee> extrait = ExtraitFormate(*vue.Rapport(), debut, fin);
      EcrireRTF(rtf, extrait);
      EcrireHTML(html, extrait);
    }
    donnees->setData(QStringLiteral("text/rtf"), Octets(rtf.str()));
    donnees->setData(QStringLiteral("application/rtf"), Octets(rtf.str()));
    donnees->setHtml(QString::fromStdString(html.str()));
  }
  return donnees;
}

std::error_code RemplacerPar(const std::string& chemin, const std::function<bool(std::ostream&)>& ecrire) {
  // streamed into the file beside the target: a report of many thousand images is never
  // held twice in memory
  TRemplacementFichier fichier(chemin);
  const auto erreur = [&fichier] {
    return fichier.Erreur() ? fichier.Erreur() : std::make_error_code(std::errc::io_error);
  };
  if (!fichier.Ouvert()) return erreur();
  // a content left unfinished is never put in place
  if (!ecrire(fichier.Flux())) return erreur();
  // a stream that failed is refused by Valider, which tells the system's reason
  if (!fichier.Valider()) return erreur();
  return {};
}

std::error_code SauvegarderVue(const TRapport& rapport, EModeVue mode, const std::string& chemin) {
  return RemplacerPar(chemin, [&](std::ostream& sortie) {
    if (mode == EModeVue::kFormate) {
      EcrireRTF(sortie, rapport);
    } else {
      EcrireTexte(sortie, rapport);
    }
    // the writers always finish; the stream's own failure is told by the replacement
    return true;
  });
}

QString TexteErreur(const std::error_code& erreur) {
  // strerror follows LC_MESSAGES, which the program's locale set at start
  if (erreur.category() == std::generic_category() || erreur.category() == std::system_category()) {
    return QString::fromLocal8Bit(std::strerror(erreur.value()));
  }
  return QString::fromStdString(erreur.message());
}

int ImprimerVue(const TRapport& rapport, EModeVue mode, const QFont& police, QPrinter& imprimante) {
  auto partage = std::shared_ptr<const TRapport>(&rapport, [](const TRapport*) {});
  QPainter p;
  if (!p.begin(&imprimante)) return 0;
  const TDessinRapport dessin(partage, mode, police, &imprimante);
  // the painter's origin is the printable area's corner
  const QRect zone = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
  // printed on paper: the default text colour is black whatever the screen's theme
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
  int pages = 1;
  int y = 0;
  p.setClipRect(QRect(0, 0, zone.width(), zone.height()));
  for (int i = 0; i < dessin.NbLignes(); ++i) {
    if (y > 0 && y + dessin.Hauteur(i) > zone.height()) {
      imprimante.newPage();
      ++pages;
      y = 0;
    }
    dessin.Dessiner(p, i, 0, y, INT_MAX, -1, palette);
    y += dessin.Hauteur(i);
  }
  p.end();
  return pages;
}
