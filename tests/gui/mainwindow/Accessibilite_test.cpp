// What a screen reader learns of the window: each control's name and description, the
// report view's text counted in characters, and the attributes of its runs.

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
#include "report/ConstruireRapport.h"

namespace {

// A man, a woman, a girl and a boy joined: 7 characters, 11 UTF-16 units, one grapheme.
const QString kFamille = QString::fromUtf8(
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6");

std::shared_ptr<const TRapport> RapportAvecLegende(const std::string& legende) {
  std::vector<TEnrNCI> images{TEnrNCI{"/photos/", "a.jpg"}};
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = ";";
  choix.dossierLu = "/photos/";
  const LecteurImage lire = [legende](const std::string&, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = enr.bIPTC = true;
    enr.cAppareil = "Canon EOS";
    enr.cLegendeTitre = legende;
  };
  return std::make_shared<const TRapport>(ConstruireRapport(images, {true}, choix, lire));
}

QAccessibleTextInterface* TexteAccessible(TVueRapport& vue) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&vue);
  return interface != nullptr ? interface->textInterface() : nullptr;
}

}  // namespace

TEST(Accessibilite, ControlesNommesParLeurActionOuLeurLegende_DescriptionsSansBalises) {
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  TfmMainKolvo f(QString::fromStdString(programme), QString::fromStdString(programme + "Kolvo.ini"));
  f.show();
  struct Cas {
    const char* controle;
    const char* nom;
    const char* description;
  };
  const Cas cas[] = {
      {"btMDEXIFToutes", "Ajouter toutes les données EXIF", "Ajouter toutes les données EXIF"},
      {"btMDEXIFAucune", "Enlever toutes les données EXIF", "Enlever toutes les données EXIF"},
      {"btMDIPTCToutes", "Ajouter toutes les données IPTC", "Ajouter toutes les données IPTC"},
      {"btMDIPTCAucune", "Enlever toutes les données IPTC", "Enlever toutes les données IPTC"},
      {"tvDossiers", "Dossiers", nullptr},
      {"lbImages", "Images", nullptr},
      {"lbChoixMD", "Choix des méta-données", nullptr},
      {"mmResFormate", "Résultat formaté", nullptr},
      {"mmResBrut", "Résultat brut", nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.controle);
    auto* w = f.findChild<QWidget*>(QString::fromLatin1(c.controle));
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->text(QAccessible::Name), QString::fromUtf8(c.nom));
    if (c.description != nullptr) {
      EXPECT_EQ(interface->text(QAccessible::Description), QString::fromUtf8(c.description));
      // the hint keeps its markup for the hint window
      EXPECT_TRUE(w->toolTip().contains(QStringLiteral("<SG>")));
    }
  }
  // the page's label, which is no sibling of the view, names the view shown
  QAccessibleInterface* formate =
      QAccessible::queryAccessibleInterface(f.findChild<QWidget*>(QStringLiteral("mmResFormate")));
  const auto etiquettes = formate->relations(QAccessible::Label);
  ASSERT_EQ(etiquettes.size(), 1);
  EXPECT_EQ(etiquettes[0].first->object(), f.findChild<QLabel*>(QStringLiteral("stResultat")));
}

// Offsets count characters, as assistive technologies count them: a character beyond 16 bits
// is one offset, never half of a surrogate pair.
TEST(VueAccessible, DecalagesEnCaracteres_EmojiDeFamille) {
  for (const EModeVue mode : {EModeVue::kFormate, EModeVue::kBrut}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TVueRapport vue(mode);
    vue.resize(400, 200);
    vue.FixerRapport(RapportAvecLegende("avant " + kFamille.toStdString() + " apr\xC3\xA8s \xF0\x9D\x84\x9E"));
    vue.show();
    QAccessibleTextInterface* texte = TexteAccessible(vue);
    ASSERT_NE(texte, nullptr);
    QString tout;
    for (int i = 0; i < vue.NbLignes(); ++i) tout += vue.Texte(i) + QLatin1Char('\n');
    const QList<uint> caracteres = tout.toUcs4();
    ASSERT_EQ(texte->characterCount(), caracteres.size());
    for (int k = 0; k < texte->characterCount(); ++k) {
      ASSERT_EQ(texte->text(k, k + 1), QString::fromUcs4(reinterpret_cast<const char32_t*>(&caracteres[k]), 1)) << k;
    }
    EXPECT_EQ(texte->text(0, texte->characterCount()), tout);

    // the family is one grapheme of 7 characters
    const int famille = static_cast<int>(caracteres.indexOf(kFamille.toUcs4().front()));
    ASSERT_GT(famille, 0);
    int a = 0;
    int b = 0;
    EXPECT_EQ(texte->textAtOffset(famille + 3, QAccessible::CharBoundary, &a, &b), kFamille);
    EXPECT_EQ(a, famille);
    EXPECT_EQ(b, famille + 7);
    texte->setSelection(0, famille, famille + 7);
    EXPECT_EQ(vue.TexteSelection(), kFamille);
    texte->selection(0, &a, &b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(famille, famille + 7));
    EXPECT_EQ(texte->cursorPosition(), famille + 7);
    // the word after it, found in UTF-16 by the view, comes back in characters
    EXPECT_EQ(texte->textAtOffset(famille + 9, QAccessible::WordBoundary, &a, &b), QString::fromUtf8("apr\xC3\xA8s"));
    EXPECT_EQ(a, famille + 8);
    EXPECT_TRUE(texte->characterRect(famille + 7).isValid());
  }
}

// The formatted view tells the weight, underline, colour and size of the run at an offset,
// and where that run begins and ends.
TEST(VueAccessible, AttributsDuRunAuDecalage) {
  TVueRapport vue(EModeVue::kFormate);
  vue.resize(400, 200);
  vue.FixerRapport(RapportAvecLegende("x"));
  vue.show();
  QAccessibleTextInterface* texte = TexteAccessible(vue);
  ASSERT_NE(texte, nullptr);
  // the first item line: its underlined label, then its value
  int item = 0;
  while (item < vue.NbLignes() && vue.Rapport()->LigneFormatee(static_cast<std::size_t>(item)).retraitPoints != 16)
    ++item;
  ASSERT_LT(item, vue.NbLignes());
  int debutItem = 0;
  for (int i = 0; i < item; ++i) debutItem += static_cast<int>(vue.Texte(i).toUcs4().size()) + 1;
  const int libelle = static_cast<int>(
      QString::fromStdString(vue.Rapport()->LigneFormatee(static_cast<std::size_t>(item)).segments[0].texte)
          .toUcs4()
          .size());
  const int finItem = debutItem + static_cast<int>(vue.Texte(item).toUcs4().size());
  struct Cas {
    int decalage;
    int debut;
    int fin;
    std::vector<const char*> attributs;
  };
  const Cas cas[] = {
      {3,
       0,
       static_cast<int>(vue.Texte(0).size()),
       {"font-weight:700", "font-size:12pt", "color:rgb(0,0,255)", "text-underline-style:none"}},
      {debutItem,
       debutItem,
       debutItem + libelle,
       {"font-weight:400", "font-size:8pt", "text-underline-style:solid", "text-underline-type:single"}},
      {debutItem + libelle + 1,
       debutItem + libelle,
       finItem,
       {"font-weight:400", "font-size:8pt", "text-underline-style:none"}},
      // the line break is a unit of its own, with the line's last attributes
      {finItem, finItem, finItem + 1, {"font-size:8pt"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.decalage);
    int a = -1;
    int b = -1;
    const QString attributs = texte->attributes(c.decalage, &a, &b);
    EXPECT_EQ(a, c.debut);
    EXPECT_EQ(b, c.fin);
    for (const char* attendu : c.attributs)
      EXPECT_TRUE(attributs.contains(QLatin1String(attendu))) << attributs.toStdString();
  }
}
