// Coloured texts on a dark palette: the report's title, the choice list and the group
// buttons reach a contrast of 4.5 to 1 against what they are drawn on, in lighter variants
// of their own hues; on a light palette, and on paper, the colours stay the report's own.

#include "mainwindow/CouleursEcran.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "DossierTemporaire.h"
#include "mainwindow/ChoixMD.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireRTF.h"

namespace {

// A dark desktop theme, as Adwaita-dark gives it.
QPalette PaletteSombre() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
  p.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
  p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

// The application's palette for the time of one test.
class PaletteDuTest {
public:
  explicit PaletteDuTest(const QPalette& p) : FAvant(QApplication::palette()) { QApplication::setPalette(p); }
  ~PaletteDuTest() { QApplication::setPalette(FAvant); }

private:
  QPalette FAvant;
};

std::shared_ptr<const TRapport> UnRapport() {
  std::vector<TEnrNCI> images{TEnrNCI{"/photos/", "a.jpg"}};
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = ";";
  choix.dossierLu = "/photos/";
  const LecteurImage lire = [](const std::string&, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = true;
    enr.cAppareil = "Canon EOS";
  };
  return std::make_shared<const TRapport>(ConstruireRapport(images, {true}, choix, lire));
}

// The colour of the text drawn in a part of a widget: among the pixels of the hue asked, the
// one that stands out most from the background, which is the colour itself where a glyph
// covers its pixel whole.
QColor CouleurDessinee(QWidget* w, const QRect& zone, const QColor& fond, const std::function<bool(QColor)>& teinte) {
  const QImage image = w->grab(zone).toImage();
  QColor trouvee;
  double meilleur = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (!teinte(c)) continue;
      const double contraste = Contraste(c, fond);
      if (contraste > meilleur) {
        meilleur = contraste;
        trouvee = c;
      }
    }
  }
  return trouvee;
}

bool Bleue(QColor c) { return c.blue() > c.red() + 40 && c.blue() > c.green() + 40; }
bool Verte(QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
bool Sarcelle(QColor c) {
  return c.green() > c.red() + 40 && c.blue() > c.red() + 40 && std::abs(c.green() - c.blue()) < 40;
}

std::string Rgb(const QColor& c) {
  std::ostringstream s;
  s << c.red() << "," << c.green() << "," << c.blue();
  return s.str();
}

}  // namespace

TEST(CouleurLisible, FondSombre_PlusClaireDeMemeTeinte_FondClair_Inchangee) {
  const QColor sombre(0x2d, 0x2d, 0x2d);
  for (const QColor& c : {QColor(0, 0, 255), QColor(0, 128, 0), QColor(0, 128, 128), QColor(0, 255, 0)}) {
    SCOPED_TRACE(Rgb(c));
    const QColor lisible = CouleurLisible(c, sombre);
    EXPECT_GE(Contraste(lisible, sombre), 4.5);
    EXPECT_EQ(lisible.hue(), c.hue());
    EXPECT_GE(lisible.lightness(), c.lightness());
    // already readable on the dark background, or on a light one: kept as it is
    EXPECT_EQ(CouleurLisible(lisible, sombre), lisible);
    EXPECT_EQ(CouleurLisible(c, Qt::white), c);
  }
}

TEST(CouleursSombres, TitreDuRapport_LisibleSurLaVue_ImprimeEnBleu) {
  const PaletteDuTest sombre(PaletteSombre());
  TVueRapport vue(EModeVue::kFormate);
  vue.resize(500, 200);
  vue.FixerRapport(UnRapport());
  vue.show();
  const QColor fond = vue.palette().color(QPalette::Base);
  ASSERT_EQ(fond, QColor(0x2d, 0x2d, 0x2d));
  const TDessinRapport* d = vue.Dessin();
  const QRect titre(0, d->Haut(0), vue.viewport()->width(), d->Hauteur(0));
  const QColor couleur = CouleurDessinee(vue.viewport(), titre, fond, Bleue);
  ASSERT_TRUE(couleur.isValid());
  EXPECT_GE(Contraste(couleur, fond), 4.5) << Rgb(couleur);
  // the report itself keeps its blue for paper, files and the clipboard
  std::ostringstream rtf;
  EcrireRTF(rtf, *vue.Rapport());
  EXPECT_NE(rtf.str().find("\\red0\\green0\\blue255;"), std::string::npos);
}

TEST(CouleursSombres, ListeDesChoixEtBoutonsDeGroupe_Lisibles) {
  const PaletteDuTest sombre(PaletteSombre());
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n");
  TfmMainKolvo f(QString::fromStdString(programme), QString::fromStdString(programme + "Kolvo.ini"));
  f.show();
  auto* lb = f.findChild<QListWidget*>(QStringLiteral("lbChoixMD"));
  ASSERT_NE(lb, nullptr);
  const QColor fond = lb->palette().color(QPalette::Base);
  ASSERT_EQ(fond, QColor(0x2d, 0x2d, 0x2d));
  // an item of each group that is not the current one, on the list's background
  struct Cas {
    int item;
    std::function<bool(QColor)> teinte;
  };
  for (const Cas& c : {Cas{1, Verte}, Cas{14, Sarcelle}}) {
    SCOPED_TRACE(c.item);
    const QColor couleur = CouleurDessinee(lb->viewport(), lb->visualItemRect(lb->item(c.item)), fond, c.teinte);
    ASSERT_TRUE(couleur.isValid());
    EXPECT_GE(Contraste(couleur, fond), 4.5) << Rgb(couleur);
  }
  struct Bouton {
    const char* nom;
    std::function<bool(QColor)> teinte;
  };
  for (const Bouton& b : {Bouton{"btMDEXIFToutes", Verte}, Bouton{"btMDEXIFAucune", Verte},
                          Bouton{"btMDIPTCToutes", Sarcelle}, Bouton{"btMDIPTCAucune", Sarcelle}}) {
    SCOPED_TRACE(b.nom);
    auto* bt = f.findChild<QToolButton*>(QString::fromLatin1(b.nom));
    ASSERT_NE(bt, nullptr);
    const QColor texte = bt->palette().color(QPalette::ButtonText);
    EXPECT_TRUE(b.teinte(texte)) << Rgb(texte);
    EXPECT_GE(Contraste(texte, bt->palette().color(QPalette::Button)), 4.5) << Rgb(texte);
  }
}

namespace {

// The standard light palette, and the dark one with its disabled colours, as themes give them.
QPalette PaletteClaire() { return QApplication::style()->standardPalette(); }
QPalette PaletteSombreComplete() {
  QPalette p = PaletteSombre();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, QColor(0x91, 0x91, 0x90));
  }
  return p;
}

// The label drawn in a part of a grabbed widget: its background, the colour that covers
// most of the part, and among the other pixels the one that stands out most from it.
struct LibelleDessine {
  QColor fond;
  QColor texte;
};
LibelleDessine Libelle(const QImage& image, const QRect& zone) {
  std::map<QRgb, int> nombres;
  for (int y = zone.top(); y <= zone.bottom(); ++y) {
    for (int x = zone.left(); x <= zone.right(); ++x) ++nombres[image.pixel(x, y)];
  }
  LibelleDessine l;
  l.fond = QColor::fromRgb(std::max_element(nombres.begin(), nombres.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                           })->first);
  double meilleur = 0;
  for (const auto& [pixel, nombre] : nombres) {
    const double contraste = Contraste(QColor::fromRgb(pixel), l.fond);
    if (contraste > meilleur) {
      meilleur = contraste;
      l.texte = QColor::fromRgb(pixel);
    }
  }
  return l;
}

// Of the hue and saturation of a group's colour, whatever its lightness.
bool DeTeinte(QColor c, QColor groupe) { return c.saturation() > 150 && std::abs(c.hue() - groupe.hue()) <= 12; }

bool Grise(QColor c) {
  return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 24;
}

}  // namespace

// Every label in a group's colour reads at 4.5 to 1 on what it is drawn on, the buttons'
// own face and the highlight included, light or dark, in its group's hue; disabled, it
// takes the palette's disabled colour like any disabled text.
TEST(CouleursDessinees, LibellesDeGroupe_LisiblesActifs_GrisesDesactives) {
  struct Palette {
    const char* nom;
    QPalette palette;
  };
  for (const Palette& pal : {Palette{"claire", PaletteClaire()}, Palette{"sombre", PaletteSombreComplete()}}) {
    const PaletteDuTest palette(pal.palette);
    DossierTemporaire dossier;
    const std::string programme = dossier.CreerDossier("programme");
    dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n");
    TfmMainKolvo f(QString::fromStdString(programme), QString::fromStdString(programme + "Kolvo.ini"));
    f.show();
    QApplication::setActiveWindow(&f);
    auto* lb = f.findChild<QListWidget*>(QStringLiteral("lbChoixMD"));
    ASSERT_NE(lb, nullptr);
    for (const bool actif : {true, false}) {
      SCOPED_TRACE(std::string(pal.nom) + (actif ? " actif" : " désactivé"));
      // the buttons: their caption beside the picture, on the face the style paints
      struct Bouton {
        const char* nom;
        QColor groupe;
      };
      for (const Bouton& b : {Bouton{"btMDEXIFToutes", kCouleurEXIF}, Bouton{"btMDEXIFAucune", kCouleurEXIF},
                              Bouton{"btMDIPTCToutes", kCouleurIPTC}, Bouton{"btMDIPTCAucune", kCouleurIPTC}}) {
        SCOPED_TRACE(b.nom);
        auto* bt = f.findChild<QToolButton*>(QString::fromLatin1(b.nom));
        ASSERT_NE(bt, nullptr);
        bt->setEnabled(actif);
        const int gauche = bt->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? bt->iconSize().width() + 4 : 0;
        const LibelleDessine l = Libelle(bt->grab().toImage(), bt->rect().adjusted(gauche + 3, 3, -3, -3));
        if (actif) {
          EXPECT_TRUE(DeTeinte(l.texte, b.groupe)) << Rgb(l.texte);
          EXPECT_GE(Contraste(l.texte, l.fond), 4.5) << Rgb(l.texte) << " on " << Rgb(l.fond);
        } else {
          EXPECT_TRUE(Grise(l.texte)) << Rgb(l.texte);
        }
      }
      // the items of the choice list: on its background, current without and with the focus
      lb->setEnabled(actif);
      struct Element {
        int rang;
        bool focus;
        QColor groupe;
      };
      for (const Element& it : {Element{1, false, kCouleurEXIF}, Element{14, false, kCouleurIPTC},
                                Element{0, false, kCouleurEXIF}, Element{14, true, kCouleurIPTC}}) {
        SCOPED_TRACE(std::to_string(it.rang) + (it.focus ? " focus" : ""));
        lb->setCurrentRow(it.rang == 14 && !it.focus ? 0 : it.rang);
        if (it.focus) {
          lb->setFocus();
        } else {
          lb->clearFocus();
        }
        QStyleOptionViewItem option;
        option.initFrom(lb);
        option.rect = lb->visualItemRect(lb->item(it.rang));
        const LibelleDessine l = Libelle(lb->viewport()->grab().toImage(), TDelegueChoixMD::RectLibelle(option));
        if (actif) {
          EXPECT_TRUE(DeTeinte(l.texte, it.groupe)) << Rgb(l.texte);
          EXPECT_GE(Contraste(l.texte, l.fond), 4.5) << Rgb(l.texte) << " on " << Rgb(l.fond);
        } else {
          EXPECT_TRUE(Grise(l.texte)) << Rgb(l.texte);
        }
      }
    }
  }
}
