// A report view on its own: selection by mouse and keyboard, copy, scrolling; and the
// actions' save that never loses the former file.

#include "mainwindow/VueRapport.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ImpressionQt.h"
#include "LireRTF.h"
#include "RapportEssai.h"
#include "mainwindow/DonneesPressePapiers.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireHTML.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"

namespace {

class Vue : public ::testing::Test {
protected:
  std::unique_ptr<TVueRapport> vue;

  void Ouvrir(EModeVue mode, int n) {
    vue = std::make_unique<TVueRapport>(mode);
    vue->resize(400, 300);
    vue->FixerRapport(RapportEssai(n));
    vue->show();
    QApplication::setActiveWindow(vue.get());
    vue->setFocus();
  }
  // The point of a place in the viewport.
  QPoint Point(TPositionTexte p) const {
    const TDessinRapport* d = vue->Dessin();
    const int x = static_cast<int>(d->XColonne(p.ligne, p.colonne)) + 3 - vue->horizontalScrollBar()->value();
    return {x + 1, d->Haut(p.ligne) - vue->verticalScrollBar()->value() + d->Hauteur(p.ligne) / 2};
  }
};

TEST_F(Vue, Souris_GlisserDoubleClicMajClic) {
  Ouvrir(EModeVue::kFormate, 3);
  ASSERT_EQ(vue->Texte(2), "1) img0.jpg :");
  QWidget* vp = vue->viewport();
  // a drag from the start of line 2 to inside line 4
  QTest::mousePress(vp, Qt::LeftButton, {}, Point({2, 0}) - QPoint(1, 0));
  QTest::mouseMove(vp, Point({4, 3}));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, Point({4, 3}));
  EXPECT_EQ(vue->Ancre(), (TPositionTexte{2, 0}));
  EXPECT_EQ(vue->Curseur().ligne, 4);
  EXPECT_EQ(vue->TexteSelection().left(14), "1) img0.jpg :\n");

  // a double click selects the word under the pointer
  QTest::mouseDClick(vp, Qt::LeftButton, {}, Point({2, 5}));
  EXPECT_EQ(vue->TexteSelection(), "img0");

  // Shift+click stretches the selection from its anchor
  QTest::mouseClick(vp, Qt::LeftButton, {}, Point({2, 0}) - QPoint(1, 0));
  QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, Point({3, 4}));
  EXPECT_EQ(vue->Ancre(), (TPositionTexte{2, 0}));
  EXPECT_EQ(vue->TexteSelection(), "1) img0.jpg :\nEXIF");
}

TEST_F(Vue, Clavier_SelectionEtToutSelectionner) {
  Ouvrir(EModeVue::kBrut, 3);
  vue->FixerSelection({1, 0}, {1, 0});
  QTest::keyClick(vue.get(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(vue.get(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(vue->TexteSelection(), "/p");
  QTest::keyClick(vue.get(), Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(vue->TexteSelection(), vue->Texte(1));
  QTest::keyClick(vue.get(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(vue->SelectionFin(), (TPositionTexte{2, static_cast<int>(vue->Texte(2).size())}));
  QTest::keyClick(vue.get(), Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(vue->TexteSelection(), vue->Texte(1) + "\n");
  // an arrow without Shift drops the selection
  QTest::keyClick(vue.get(), Qt::Key_Left);
  EXPECT_TRUE(vue->SelectionVide());
  EXPECT_EQ(vue->Curseur(), (TPositionTexte{1, static_cast<int>(vue->Texte(1).size())}));

  QTest::keyClick(vue.get(), Qt::Key_A, Qt::ControlModifier);
  std::ostringstream texte;
  EcrireTexte(texte, *vue->Rapport());
  EXPECT_EQ(vue->TexteSelection(), QString::fromStdString(texte.str()));
  QTest::keyClick(vue.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(texte.str()));
}

TEST_F(Vue, Defilement_PageEtMolette_SelectionGardeeSansFocus) {
  Ouvrir(EModeVue::kFormate, 200);
  QScrollBar* v = vue->verticalScrollBar();
  EXPECT_GT(v->maximum(), 0);
  EXPECT_GT(vue->horizontalScrollBar()->maximum(), -1);
  vue->FixerSelection({0, 0}, {0, 0});
  QTest::keyClick(vue.get(), Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_GT(v->value(), 0);
  EXPECT_GT(vue->SelectionFin().ligne, 5);
  const int apresPage = v->value();
  QWheelEvent molette(QPointF(50, 50), vue->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(vue->viewport(), &molette);
  EXPECT_GT(v->value(), apresPage);
  QTest::keyClick(vue.get(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(v->value(), v->maximum());

  // the focus elsewhere: the selection is still painted in the active highlight colour
  vue->FixerSelection({vue->NbLignes() - 1, 0}, {vue->NbLignes() - 1, 4});
  vue->clearFocus();
  const QImage image = vue->viewport()->grab().toImage();
  const QColor surlignage = vue->palette().color(QPalette::Active, QPalette::Highlight);
  int pixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) pixels += image.pixelColor(x, y) == surlignage;
  }
  EXPECT_GT(pixels, 20);
}

TEST_F(Vue, MontrerLigne_EnHautSelectionneeAGauche_MoinsUnReduit) {
  Ouvrir(EModeVue::kFormate, 100);
  vue->horizontalScrollBar()->setValue(vue->horizontalScrollBar()->maximum());
  vue->MontrerLigne(300);
  EXPECT_EQ(vue->PremiereLigneVisible(), 300);
  EXPECT_EQ(vue->TexteSelection(), vue->Texte(300));
  EXPECT_EQ(vue->horizontalScrollBar()->value(), 0);
  vue->FixerSelection({300, 4}, {300, 1});
  vue->MontrerLigne(-1);
  EXPECT_EQ(vue->Ancre(), (TPositionTexte{300, 1}));
  EXPECT_EQ(vue->Curseur(), (TPositionTexte{300, 1}));
  EXPECT_EQ(vue->PremiereLigneVisible(), 300);
}

// Ctrl+C on a part of the formatted view: its text, and RTF of the same characters.
TEST_F(Vue, CopieDUnePartie_RtfDesMemesCaracteres) {
  Ouvrir(EModeVue::kFormate, 2);
  vue->FixerSelection({4, 3}, {6, 5});
  QTest::keyClick(vue.get(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* donnees = QApplication::clipboard()->mimeData();
  const QString texte = vue->TexteSelection();
  // the lines taken from their start keep their indents, the first one cut inside does not
  QStringList lignes = texte.split(QLatin1Char('\n'));
  for (int k = 1; k < lignes.size(); ++k) {
    const int retrait = vue->Rapport()->LigneFormatee(static_cast<std::size_t>(4 + k)).retraitPoints;
    lignes[k].prepend(QString(NiveauRetrait(retrait), QLatin1Char('\t')));
  }
  EXPECT_EQ(donnees->text(), lignes.join(QLatin1Char('\n')));
  EXPECT_TRUE(donnees->text().contains(QStringLiteral("\n\t\tFocale : 50 mm\n\tIPTC")));
  const lire_rtf::Document doc = lire_rtf::LireRTF(donnees->data("text/rtf").toStdString());
  QStringList paragraphes;
  for (const auto& p : doc.paragraphes) paragraphes << QString::fromStdString(p.Texte());
  EXPECT_EQ(paragraphes.join('\n'), texte);
  // the styles cut with the text: the label's underlined end, then the plain value
  ASSERT_EQ(doc.paragraphes.size(), 3u);
  EXPECT_TRUE(doc.paragraphes[0].runs[0].souligne);
  EXPECT_EQ(doc.paragraphes[0].retraitTwips, 16 * 20);
}

// A copy offers its formats at once and makes none of them: each is written from the report
// when asked, with the bytes that the view's text and the core's writers give.
TEST_F(Vue, CopieParesseuse_FormatsAnnoncesRienFaitAvantLaDemande) {
  for (const EModeVue mode : {EModeVue::kFormate, EModeVue::kBrut}) {
    const bool formate = mode == EModeVue::kFormate;
    Ouvrir(mode, 30);
    struct Cas {
      TPositionTexte debut;
      TPositionTexte fin;
    };
    const Cas cas[] = {{{}, vue->Fin()}, {{4, 3}, {9, 5}}, {{2, 1}, {2, 7}}, {{1, 0}, {3, 0}}};
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " " + std::to_string(c.debut.ligne) + "-" +
                   std::to_string(c.fin.ligne));
      vue->FixerSelection(c.debut, c.fin);
      vue->Copier();
      const QMimeData* donnees = QApplication::clipboard()->mimeData();
      ASSERT_NE(dynamic_cast<const TDonneesPressePapiers*>(donnees), nullptr);
      const QStringList attendus =
          formate ? QStringList{"text/plain", "text/rtf", "application/rtf", "text/html"} : QStringList{"text/plain"};
      EXPECT_EQ(donnees->formats(), attendus);
      EXPECT_TRUE(donnees->hasText());
      EXPECT_EQ(donnees->hasHtml(), formate);
      // nothing is held but the report and the two places
      EXPECT_TRUE(donnees->QMimeData::formats().isEmpty());

      // the raw view's text as it shows, the formatted view's with its indents
      const std::string texte = TexteEntre(*vue->Rapport(), mode, c.debut, c.fin, formate);
      EXPECT_EQ(donnees->data("text/plain").toStdString(), texte);
      EXPECT_EQ(donnees->text(), QString::fromStdString(texte));
      if (!formate) {
        EXPECT_EQ(donnees->text(), vue->TexteSelection());
      }
      if (!formate) {
        EXPECT_TRUE(donnees->data("text/rtf").isEmpty());
        continue;
      }
      std::ostringstream rtf;
      std::ostringstream html;
      if (c.debut == TPositionTexte{}) {
        EcrireRTFCompact(rtf, *vue->Rapport());
        EcrireHTML(html, *vue->Rapport());
      } else {
        const std::vector<TLigneFormatee> extrait = ExtraitFormate(*vue->Rapport(), c.debut, c.fin);
        EcrireRTFCompact(rtf, extrait);
        EcrireHTML(html, extrait);
      }
      for (const char* type : {"text/rtf", "application/rtf"}) EXPECT_EQ(donnees->data(type).toStdString(), rtf.str());
      EXPECT_EQ(donnees->data("text/html").toStdString(), html.str());
      EXPECT_EQ(donnees->html(), QString::fromStdString(html.str()));
      EXPECT_TRUE(donnees->QMimeData::formats().isEmpty());
    }
  }
}

// A copy of a large formatted view: the text keeps the view's indents as tabs, the HTML says
// each style once in classes and reads back with its styles in Qt's own reader, each format
// stays within a small multiple of the text, and the window's events go on while one is
// written.
TEST(CopieVolumineuse, RetraitsDuTexte_HtmlSansStyleParRun_TaillesBornees_EvenementsContinus) {
  TVueRapport vue(EModeVue::kFormate);
  vue.FixerRapport(RapportEssai(500));
  ASSERT_GT(vue.NbLignes(), 3000);
  vue.ToutSelectionner();
  vue.Copier();
  const QMimeData* donnees = QApplication::clipboard()->mimeData();
  const TRapport& rapport = *vue.Rapport();

  QMap<QString, QByteArray> formats;
  for (const char* type : {"text/plain", "text/rtf", "text/html"}) {
    bool evenement = false;
    QTimer::singleShot(0, [&evenement] { evenement = true; });
    formats[QLatin1String(type)] = donnees->data(QLatin1String(type));
    EXPECT_TRUE(evenement) << type;
  }

  const QList<QByteArray> lignes = formats["text/plain"].split('\n');
  ASSERT_EQ(lignes.size(), vue.NbLignes() + 1);
  for (int i = 0; i < vue.NbLignes(); ++i) {
    const int niveau = NiveauRetrait(rapport.LigneFormatee(static_cast<std::size_t>(i)).retraitPoints);
    ASSERT_EQ(lignes[i], QByteArray(niveau, '\t') + vue.Texte(i).toUtf8()) << i;
  }

  const QByteArray& html = formats["text/html"];
  EXPECT_FALSE(html.contains(" style=\""));
  EXPECT_EQ(html.count("<p"), vue.NbLignes());
  QTextDocument document;
  document.setHtml(QString::fromUtf8(html));
  const auto bloc = [&document](int i) { return document.findBlockByNumber(i); };
  ASSERT_EQ(bloc(0).text(), vue.Texte(0));
  const QTextCharFormat titre = bloc(0).begin().fragment().charFormat();
  EXPECT_EQ(titre.fontWeight(), QFont::Bold);
  EXPECT_EQ(titre.fontPointSize(), 12);
  EXPECT_EQ(titre.foreground().color(), QColor(0, 0, 255));
  // an image's line, its group's heading, an item with its underlined label
  ASSERT_EQ(bloc(3).text(), vue.Texte(3));
  ASSERT_EQ(bloc(4).text(), vue.Texte(4));
  EXPECT_EQ(bloc(2).blockFormat().leftMargin(), 0);
  EXPECT_GT(bloc(3).blockFormat().leftMargin(), 0);
  EXPECT_GT(bloc(4).blockFormat().leftMargin(), bloc(3).blockFormat().leftMargin());
  const QTextCharFormat libelle = bloc(4).begin().fragment().charFormat();
  EXPECT_TRUE(libelle.fontUnderline());
  EXPECT_EQ(libelle.fontPointSize(), 8);

  const qsizetype texte = formats["text/plain"].size();
  EXPECT_LT(formats["text/rtf"].size(), 5 * texte / 2);
  EXPECT_LT(html.size(), 5 * texte / 2);
}

// The text of a copy cut inside lines whose values are not UTF-8 or hold characters beyond
// 16 bits: the same characters as the view shows.
TEST(CopieTexte, ValeursWindows1252EtHorsPlanDeBase_CommeLaVue) {
  std::vector<TEnrNCI> images = {TEnrNCI{"/p/", "a.jpg"}, TEnrNCI{"/p/", "b.jpg"}};
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = ";";
  choix.dossierLu = "/p/";
  const LecteurImage lire = [](const std::string& chemin, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = enr.bIPTC = true;
    enr.cAppareil = chemin.back() == 'g' ? "\xE9t\xE9 \x80" : "x";
    enr.cLegendeTitre = "\xF0\x9F\x98\x80 soleil \xF0\x9F\x8C\x9E";
  };
  auto rapport = std::make_shared<const TRapport>(ConstruireRapport(images, {true, true}, choix, lire));
  for (const EModeVue mode : {EModeVue::kFormate, EModeVue::kBrut}) {
    TVueRapport vue(mode);
    vue.FixerRapport(rapport);
    for (int ligne = 0; ligne < vue.NbLignes(); ++ligne) {
      const int longueur = static_cast<int>(vue.Texte(ligne).size());
      for (int a = 0; a <= longueur; a += 3) {
        vue.FixerSelection({ligne, a}, {ligne + 1, std::max(longueur - a, 0)});
        EXPECT_EQ(TexteEntre(*rapport, mode, vue.SelectionDebut(), vue.SelectionFin()),
                  vue.TexteSelection().toStdString())
            << ligne << " " << a;
      }
    }
  }
}

}  // namespace

namespace {

namespace {

// A report where the first image's camera is a value of megabytes, as a damaged or hostile
// file gives.
std::shared_ptr<const TRapport> RapportAvecAppareil(const std::string& appareil) {
  std::vector<TEnrNCI> images{TEnrNCI{"/photos/", "long.jpg"}, TEnrNCI{"/photos/", "court.jpg"}};
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = ";";
  choix.dossierLu = "/photos/";
  const LecteurImage lire = [appareil](const std::string& chemin, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = true;
    enr.cAppareil = chemin.ends_with("long.jpg") ? appareil : "Canon EOS";
  };
  return std::make_shared<const TRapport>(ConstruireRapport(images, {true, true}, choix, lire));
}

}  // namespace

// A repaint measures and draws what shows of a line, not the line: a value of 5 MB costs
// the same as a short one, at the left, one click to the right, or in the middle once the
// way there is measured; so does a letter under a million accents, one endless cluster.
TEST(VueValeurLongue, CinqMegaoctets_RepeintSeulementCeQuiSeVoit) {
  constexpr std::int64_t kBorne = 20'000;  // a 400-pixel view shows a few thousand characters
  std::string accents = "a";
  for (int i = 0; i < 1'000'000; ++i) accents += "\xCC\x81";
  struct Cas {
    std::string valeur;
    int longueur;         // in UTF-16 units
    int largeurMinimale;  // of the horizontal range: far beyond the view, or none for the accents
  };
  const Cas cas[] = {{std::string(5 * 1024 * 1024, 'M'), 5 * 1024 * 1024, 1'000'000}, {accents, 1'000'001, 0}};
  for (const auto& [valeur, longueur, largeurMinimale] : cas) {
    for (const EModeVue mode : {EModeVue::kFormate, EModeVue::kBrut}) {
      SCOPED_TRACE(mode == EModeVue::kFormate ? "formatted" : "raw");
      SCOPED_TRACE(longueur);
      TVueRapport vue(mode);
      vue.resize(400, 300);
      vue.FixerRapport(RapportAvecAppareil(valeur));
      vue.show();
      const TDessinRapport* d = vue.Dessin();
      ASSERT_GT(d->Longueur(mode == EModeVue::kFormate ? 4 : 1), longueur);
      QScrollBar* h = vue.horizontalScrollBar();
      // the range guessed from the measured part
      EXPECT_GE(h->maximum(), largeurMinimale);
      for (const int position : {0, h->singleStep(), h->maximum() / 2}) {
        h->setValue(position);
        d->RemettreCout();
        vue.viewport()->grab();
        if (position == 0) {
          EXPECT_GT(d->Cout().caracteresDessines, 0);
        }
        EXPECT_LT(d->Cout().caracteresDessines, kBorne) << position;
        // once the way to the middle is measured, it is kept
        d->RemettreCout();
        vue.viewport()->grab();
        EXPECT_LT(d->Cout().caracteresMesures, kBorne) << position;
        EXPECT_LT(d->Cout().caracteresDessines, kBorne) << position;
      }
    }
  }
}

TEST_F(Vue, MenuContextuel_CopierEtToutSelectionner) {
  Ouvrir(EModeVue::kBrut, 2);
  auto menu = vue->CreerMenuContexte();
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "Copier");
  EXPECT_EQ(actions[1]->text(), "Tout sélectionner");
  // nothing selected: nothing to copy
  EXPECT_FALSE(actions[0]->isEnabled());
  actions[1]->trigger();
  EXPECT_EQ(vue->SelectionFin(), vue->Fin());
  menu = vue->CreerMenuContexte();
  ASSERT_TRUE(menu->actions()[0]->isEnabled());
  QApplication::clipboard()->clear();
  menu->actions()[0]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), vue->TexteSelection());
}

}  // namespace

// A folder named in Windows-1252 bytes beside UTF-8 values: each piece of a line is made text
// on its own, so neither turns the other into the wrong characters.
TEST(VueTextes, DossierWindows1252_ValeursUtf8Intactes) {
  const std::vector<TEnrNCI> images = {TEnrNCI{"/Vacances d'\xE9t\xE9/", "a.jpg"}};
  TChoixRapport choix;
  choix.items.set(kAppareil);
  choix.separateur = "|";
  choix.dossierLu = images[0].Chemin;
  const LecteurImage lire = [](const std::string&, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = true;
    enr.cAppareil = "Caméra";
  };
  const auto rapport =
      std::make_shared<const TRapport>(ConstruireRapport(images, std::vector<bool>{true}, choix, lire));
  TVueRapport brut(EModeVue::kBrut);
  brut.FixerRapport(rapport);
  EXPECT_EQ(brut.Texte(1), QString::fromUtf8("/Vacances d'été/|a.jpg|Caméra|"));
  TVueRapport formate(EModeVue::kFormate);
  formate.FixerRapport(rapport);
  EXPECT_EQ(formate.Texte(0), QString::fromUtf8("\"/Vacances d'été/\" - 1 image"));
  EXPECT_EQ(formate.Texte(4), QString::fromUtf8("Appareil : Caméra "));
}

// Control characters of a name or a value show in both views by their visible stand-ins, as
// in kolvo-report's text forms; the tab stays.
TEST(VueTextes, CaracteresDeControle_Montres) {
  const std::vector<TEnrNCI> images = {TEnrNCI{"/p/", "n\x1B[2J.jpg"}};
  TChoixRapport choix;
  choix.items.set(kAppareil);
  choix.separateur = "|";
  choix.dossierLu = images[0].Chemin;
  const LecteurImage lire = [](const std::string&, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = true;
    enr.cAppareil = "A\x1B]0;t\x07\tB\xC2\x9B";
  };
  const auto rapport =
      std::make_shared<const TRapport>(ConstruireRapport(images, std::vector<bool>{true}, choix, lire));
  TVueRapport brut(EModeVue::kBrut);
  brut.FixerRapport(rapport);
  EXPECT_EQ(brut.Texte(1), QString::fromUtf8("/p/|n\u241B[2J.jpg|A\u241B]0;t\u2407\tB\\x9B|"));
  TVueRapport formate(EModeVue::kFormate);
  formate.FixerRapport(rapport);
  EXPECT_EQ(formate.Texte(2), QString::fromUtf8("1) n\u241B[2J.jpg :"));
  EXPECT_EQ(formate.Texte(4), QString::fromUtf8("Appareil : A\u241B]0;t\u2407\tB\\x9B "));
}

// What the user sees as one character is one step of the caret, one place of a click and
// one piece of a selection: a letter and its combining accent, a surrogate pair, an emoji
// with its skin tone. A column is found from the piece's advances in one pass, not by
// measuring a longer prefix for every character.
TEST(VueGraphemes, FlechesClicEtDoubleClic_NeCoupentAucunCaractere) {
  const std::string appareil =
      "Cafe\xCC\x81 \xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD x" + std::string(200, 'y');
  TVueRapport vue(EModeVue::kBrut);
  vue.resize(900, 200);
  vue.FixerRapport(RapportAvecAppareil(appareil));
  vue.show();
  vue.setFocus();
  const QString ligne = vue.Texte(1);
  const int cafe = static_cast<int>(ligne.indexOf(QStringLiteral("Cafe")));
  ASSERT_GE(cafe, 0);
  // the edges of the clusters from "Cafe" on: C a f e+accent space grinning thumbs+tone space x
  const std::vector<int> bords = {cafe,     cafe + 1, cafe + 2,  cafe + 3, cafe + 5,
                                  cafe + 6, cafe + 8, cafe + 12, cafe + 13};

  vue.FixerSelection({1, cafe}, {1, cafe});
  for (std::size_t k = 1; k < bords.size(); ++k) {
    QTest::keyClick(&vue, Qt::Key_Right);
    EXPECT_EQ(vue.Curseur().colonne, bords[k]) << k;
  }
  for (std::size_t k = bords.size() - 1; k-- > 0;) {
    QTest::keyClick(&vue, Qt::Key_Left);
    EXPECT_EQ(vue.Curseur().colonne, bords[k]) << k;
  }
  QTest::keyClick(&vue, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&vue, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(vue.TexteSelection(), QStringLiteral("Ca"));
  // a place given inside a cluster goes to its start
  vue.FixerSelection({1, cafe + 4}, {1, cafe + 7});
  EXPECT_EQ(vue.Ancre().colonne, cafe + 3);
  EXPECT_EQ(vue.Curseur().colonne, cafe + 6);

  // every point of the line gives the edge of a cluster
  const TDessinRapport* d = vue.Dessin();
  const int gauche = static_cast<int>(d->XColonne(1, cafe));
  const int droite = static_cast<int>(d->XColonne(1, cafe + 13));
  for (int x = gauche; x <= droite; ++x) {
    const int c = d->ColonneA(1, x);
    EXPECT_TRUE(std::find(bords.begin(), bords.end(), c) != bords.end()) << x << " -> " << c;
  }
  // one pass over the piece under the point, however far along it lies
  const int longueur = static_cast<int>(ligne.size());
  const qreal xFin = d->XColonne(1, longueur - 1);
  d->RemettreCout();
  d->ColonneA(1, xFin);
  EXPECT_LE(d->Cout().caracteresMesures, 2 * 300);

  // a double click takes the word with its accent
  const int y = d->Haut(1) + d->Hauteur(1) / 2 - vue.verticalScrollBar()->value();
  const int x =
      static_cast<int>(d->XColonne(1, cafe + 1)) + TVueRapport::kMarge - vue.horizontalScrollBar()->value() + 2;
  QTest::mouseDClick(vue.viewport(), Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_EQ(vue.TexteSelection(), QString::fromUtf8("Cafe\xCC\x81"));
}

// A screen reader reads the view as a text: its lines, the selection and the caret, and
// moves the caret through it.
TEST(VueAccessible, TexteLignesSelectionEtCurseur) {
  TVueRapport vue(EModeVue::kBrut);
  vue.resize(400, 200);
  vue.FixerRapport(RapportAvecAppareil("Canon EOS"));
  vue.show();
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&vue);
  ASSERT_NE(interface, nullptr);
  EXPECT_EQ(interface->role(), QAccessible::EditableText);
  EXPECT_TRUE(interface->state().readOnly);
  EXPECT_TRUE(interface->state().multiLine);
  QAccessibleTextInterface* texte = interface->textInterface();
  ASSERT_NE(texte, nullptr);

  QString tout;
  for (int i = 0; i < vue.NbLignes(); ++i) tout += vue.Texte(i) + QLatin1Char('\n');
  EXPECT_EQ(texte->characterCount(), tout.size());
  EXPECT_EQ(texte->text(0, texte->characterCount()), tout);
  const int debut1 = static_cast<int>(vue.Texte(0).size()) + 1;
  int a = 0;
  int b = 0;
  EXPECT_EQ(texte->textAtOffset(debut1 + 3, QAccessible::LineBoundary, &a, &b), vue.Texte(1) + QLatin1Char('\n'));
  EXPECT_EQ(a, debut1);
  EXPECT_EQ(texte->textBeforeOffset(debut1 + 3, QAccessible::LineBoundary, &a, &b), vue.Texte(0) + QLatin1Char('\n'));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(texte->textAtOffset(debut1 + 1, QAccessible::WordBoundary, &a, &b), QStringLiteral("photos"));

  vue.FixerSelection({1, 1}, {1, 7});
  EXPECT_EQ(texte->selectionCount(), 1);
  texte->selection(0, &a, &b);
  EXPECT_EQ(a, debut1 + 1);
  EXPECT_EQ(b, debut1 + 7);
  EXPECT_EQ(texte->text(a, b), QStringLiteral("photos"));
  EXPECT_EQ(texte->cursorPosition(), debut1 + 7);

  texte->setCursorPosition(debut1 + 2);
  EXPECT_TRUE(vue.SelectionVide());
  EXPECT_EQ(vue.Curseur(), (TPositionTexte{1, 2}));
  texte->setSelection(0, 0, 3);
  EXPECT_EQ(vue.TexteSelection(), vue.Texte(0).left(3));
  EXPECT_TRUE(texte->characterRect(debut1).isValid());
}
