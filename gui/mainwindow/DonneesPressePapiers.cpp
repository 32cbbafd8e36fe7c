#include "mainwindow/DonneesPressePapiers.h"

#include <QByteArray>
#include <QEventLoop>
#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <streambuf>
#include <thread>

#include "TexteAffiche.h"
#include "metadata/Texte.h"
#include "report/EcrireHTML.h"
#include "report/EcrireRTF.h"

namespace {

const QString kTexte = QStringLiteral("text/plain");
const QString kRTF = QStringLiteral("text/rtf");
const QString kRTFApplication = QStringLiteral("application/rtf");
const QString kHTML = QStringLiteral("text/html");

// The core's writers write into the array that goes to the clipboard, with no copy between.
class TTamponOctets final : public std::streambuf {
public:
  explicit TTamponOctets(QByteArray& octets) : FOctets(octets) {}

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) FOctets.append(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    FOctets.append(s, static_cast<qsizetype>(n));
    return n;
  }

private:
  QByteArray& FOctets;
};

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

std::size_t NbLignes(const TRapport& rapport, EModeVue mode) {
  return mode == EModeVue::kFormate ? rapport.NbLignesFormatees() : rapport.brut.NbLignes();
}

// Appends line i as the view shows it: each piece made UTF-8 on its own, as the view does;
// with retraits, a formatted line begins with a tab for each level of its indent.
void AjouterLigne(std::string& texte, const TRapport& rapport, EModeVue mode, std::size_t i, TLigneFormatee& ligne,
                  bool retraits = false) {
  if (mode == EModeVue::kBrut) {
    rapport.brut.PourChaqueChamp(i, [&](std::string_view champ) {
      AjouterEnUtf8(texte, champ);
      AjouterEnUtf8(texte, rapport.separateur);
    });
    return;
  }
  rapport.RemplirLigneFormatee(i, ligne);
  if (retraits) texte.append(static_cast<std::size_t>(NiveauRetrait(ligne.retraitPoints)), '\t');
  for (const TSegment& s : ligne.segments) AjouterEnUtf8(texte, s.texte);
}

// Past this many lines a format is written away from the window's thread.
constexpr int kLignesSansAttente = 2000;

// The bytes of a format, written by produire on a thread of its own while the window's
// events go on, but for the user's input, which waits until it is done. A program that
// pastes asks the owner of the clipboard, the window: a paste of many thousand images must
// not leave it unpainted for seconds.
QByteArray ProduireALEcart(const std::function<QByteArray()>& produire) {
  QByteArray octets;
  QEventLoop boucle;
  std::thread travail([&] {
    octets = produire();
    QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
  });
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
  travail.join();
  return octets;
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

std::string TexteLigneUtf8(const TRapport& rapport, EModeVue mode, std::size_t i) {
  std::string texte;
  TLigneFormatee ligne;
  AjouterLigne(texte, rapport, mode, i, ligne);
  return texte;
}

std::string TexteEntre(const TRapport& rapport, EModeVue mode, TPositionTexte debut, TPositionTexte fin,
                       bool retraits) {
  std::string texte;
  TLigneFormatee ligne;
  const int n = static_cast<int>(NbLignes(rapport, mode));
  for (int i = std::max(debut.ligne, 0); i <= fin.ligne && i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool depuisLeDebut = i != debut.ligne || debut.colonne == 0;
    const bool entiere = depuisLeDebut && i != fin.ligne;
    if (entiere) {
      AjouterLigne(texte, rapport, mode, k, ligne, retraits);
    } else {
      // a line taken from its start keeps its indent, a part of it from further on does not
      if (retraits && mode == EModeVue::kFormate && depuisLeDebut && (i != fin.ligne || fin.colonne > 0)) {
        texte.append(static_cast<std::size_t>(NiveauRetrait(rapport.LigneFormatee(k).retraitPoints)), '\t');
      }
      // the columns count UTF-16 units of the line shown
      const std::string utf8 = TexteLigneUtf8(rapport, mode, k);
      const QString affichee = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
      const int a = i == debut.ligne ? debut.colonne : 0;
      const int b = i == fin.ligne ? fin.colonne : static_cast<int>(affichee.size());
      texte += affichee.mid(a, b - a).toStdString();
    }
    if (i < fin.ligne) texte += '\n';
  }
  return texte;
}

TDonneesPressePapiers::TDonneesPressePapiers(std::shared_ptr<const TRapport> rapport, EModeVue mode,
                                             TPositionTexte debut, TPositionTexte fin)
    : FRapport(std::move(rapport)), FMode(mode), FDebut(debut), FFin(fin) {}

QStringList TDonneesPressePapiers::formats() const {
  if (!FRapport) return {};
  if (FMode == EModeVue::kBrut) return {kTexte};
  return {kTexte, kRTF, kRTFApplication, kHTML};
}

bool TDonneesPressePapiers::hasFormat(const QString& type) const { return formats().contains(type); }

QVariant TDonneesPressePapiers::retrieveData(const QString& type, QMetaType /*genre*/) const {
  if (!hasFormat(type)) return {};
  // Everything the writing needs is taken by value: while a large format is written, the
  // window's events go on, and the clipboard may let go of this object meanwhile.
  const auto produire = [rapport = FRapport, mode = FMode, debut = FDebut, fin = FFin, type] {
    return Produire(*rapport, mode, debut, fin, type);
  };
  if (FFin.ligne - FDebut.ligne < kLignesSansAttente) return produire();
  return ProduireALEcart(produire);
}

QByteArray TDonneesPressePapiers::Produire(const TRapport& rapport, EModeVue mode, TPositionTexte debut,
                                           TPositionTexte fin, const QString& type) {
  if (type == kTexte) {
    // the formatted view's text keeps its indents, as tabs
    const std::string texte = TexteEntre(rapport, mode, debut, fin, true);
    return QByteArray(texte.data(), static_cast<qsizetype>(texte.size()));
  }
  QByteArray octets;
  TTamponOctets tampon(octets);
  std::ostream sortie(&tampon);
  // the whole view is written from the report itself, without a copy of its lines
  const bool tout =
      debut == TPositionTexte{} && fin >= TPositionTexte{static_cast<int>(rapport.NbLignesFormatees()), 0};
  const bool rtf = type != kHTML;
  if (tout) {
    if (rtf) {
      EcrireRTFCompact(sortie, rapport);
    } else {
      EcrireHTML(sortie, rapport);
    }
  } else {
    const std::vector<TLigneFormatee> extrait = ExtraitFormate(rapport, debut, fin);
    if (rtf) {
      EcrireRTFCompact(sortie, extrait);
    } else {
      EcrireHTML(sortie, extrait);
    }
  }
  sortie.flush();
  return octets;
}
