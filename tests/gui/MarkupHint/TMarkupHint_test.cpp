#include "MarkupHint/TMarkupHint.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <memory>
#include <string>

#include "BulleAffichee.h"
#include "DossierTemporaire.h"
#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/MainKolvo_fm.h"

namespace {

QFont Gras(QFont police) {
  police.setBold(true);
  return police;
}

// Widths in the tool-tip font, as the hint window measures them.
int LargeurNormale(const TMarkupHint& bulle, const QString& texte) {
  return QFontMetrics(bulle.font(), &bulle).horizontalAdvance(texte);
}
int LargeurGrasse(const TMarkupHint& bulle, const QString& texte) {
  return QFontMetrics(Gras(bulle.font()), &bulle).horizontalAdvance(texte);
}

TEST(TMarkupHint, CalcHintRect_LargeurDesMorceauxDansLeurStyle) {
  TMarkupHint bulle;
  EXPECT_EQ(bulle.font(), QToolTip::font());
  const QFontMetrics normale(bulle.font(), &bulle);

  const QRect groupe = bulle.CalcHintRect(1000, "Ajouter toutes les données <SG>EXIF</SG/>");
  EXPECT_EQ(groupe.topLeft(), QPoint(0, 0));
  EXPECT_EQ(groupe.width(), LargeurNormale(bulle, "Ajouter toutes les données ") + LargeurGrasse(bulle, "EXIF") + 6);
  EXPECT_GT(LargeurGrasse(bulle, "EXIF"), LargeurNormale(bulle, "EXIF"));  // or the case proves nothing
  // the style's margin above and below the text, as around Qt's own tool-tips
  const int marges = 2 * (1 + bulle.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &bulle));
  EXPECT_EQ(groupe.height(), normale.height() + marges);

  // a centred rule makes the window 32 pixels wider, even when its span is never closed
  EXPECT_EQ(bulle.CalcHintRect(1000, "<PG>Titre</PG/>").width(), LargeurGrasse(bulle, "Titre") + 32 + 6);
  EXPECT_EQ(bulle.CalcHintRect(1000, "début <PG>Titre").width(), LargeurNormale(bulle, "début <PG>Titre") + 32 + 6);

  // the maximum width given is not a limit
  const QString longue(300, QLatin1Char('x'));
  EXPECT_EQ(bulle.CalcHintRect(100, longue).width(), LargeurNormale(bulle, longue) + 6);

  // two lines: the wider one sets the width, both set the height
  const QRect deux = bulle.CalcHintRect(1000, "court\r\n<SG>une ligne plus longue</SG/>");
  EXPECT_EQ(deux.width(), LargeurGrasse(bulle, "une ligne plus longue") + 6);
  EXPECT_EQ(deux.height(),
            normale.boundingRect(QRect(), Qt::AlignLeft, "court\nune ligne plus longue").height() + marges);
  EXPECT_GE(deux.height(), 2 * normale.height() + marges);
}

// Letters that go below the baseline keep a margin of the hint's background above its
// bottom edge, as the style gives Qt's own tool-tips: the last row inside the frame holds
// no ink.
TEST(TMarkupHint, Jambages_LoinDuBordDuBas) {
  TMarkupHint bulle;
  const QString texte = QStringLiteral("gjpqy <SG>gjpqy</SG/>\r\nÇgjpqy");
  bulle.resize(bulle.CalcHintRect(1000, texte).size());
  bulle.ActivateHint(QPoint(100, 100), texte);
  QImage image(bulle.size(), QImage::Format_RGB32);
  bulle.render(&image);
  const QColor fond = bulle.palette().color(QPalette::ToolTipBase);
  int plusBas = -1;
  // inside the frame, which takes the outermost row and column
  for (int y = 1; y < image.height() - 1; ++y) {
    for (int x = 1; x < image.width() - 1; ++x) {
      if (image.pixelColor(x, y) != fond) plusBas = y;
    }
  }
  ASSERT_GT(plusBas, 0);
  EXPECT_LT(plusBas, image.height() - 2) << "hauteur " << image.height();
  bulle.hide();
}

TEST(PlacerBulle, SousLeCurseurADroite_GardeeSurLEcran) {
  const QRect ecran(0, 0, 800, 600);
  struct Cas {
    QPoint curseur;
    QSize taille;
    QRect ecran;
    QPoint attendu;
  };
  const Cas cas[] = {
      {{100, 100}, {120, 20}, ecran, {102, 116}},
      {{750, 100}, {120, 20}, ecran, {628, 116}},  // past the right edge: left of the cursor
      {{100, 590}, {120, 20}, ecran, {102, 562}},  // past the bottom: above the cursor
      {{790, 595}, {120, 20}, ecran, {668, 567}},
      {{10, 10}, {900, 20}, ecran, {0, 26}},  // wider than the screen: from its left edge
      {{810, 10}, {120, 20}, QRect(800, 0, 800, 600), {812, 26}},
  };
  for (const Cas& c : cas) EXPECT_EQ(PlacerBulle(c.curseur, c.taille, c.ecran), c.attendu) << c.curseur.x();
}

TEST(TMarkupHint, JamaisPlusLargeQueLEcran) {
  TMarkupHint bulle;
  QScreen* ecran = QGuiApplication::primaryScreen();
  ASSERT_NE(ecran, nullptr);
  const QRect g = ecran->geometry();
  bulle.ActivateHint(g.center(), QString(2 * g.width(), QLatin1Char('m')));
  EXPECT_TRUE(bulle.isVisible());
  EXPECT_EQ(bulle.width(), g.width());
  EXPECT_EQ(bulle.x(), g.x());
  bulle.hide();
}

TEST(TMarkupHint, RegleCentree_JusquAHuitPixelsDuTexte) {
  TMarkupHint bulle;
  bulle.ActivateHint(QPoint(10, 10), "<PG>Titre</PG/>");
  const QImage image = bulle.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb texte = bulle.palette().color(QPalette::ToolTipText).rgb();
  const QRgb fond = bulle.palette().color(QPalette::ToolTipBase).rgb();
  const QRect zone = bulle.ZoneTexte();
  const int largeur = LargeurGrasse(bulle, "Titre");
  const int xs = zone.left() + (zone.width() - largeur) / 2;
  const int y = zone.top() + QFontMetrics(bulle.font(), &bulle).height() / 2;
  // each rule stops one pixel short of its far end, as a pen line does
  EXPECT_EQ(image.pixel(zone.left(), y), texte);
  EXPECT_EQ(image.pixel(xs - 9, y), texte);
  EXPECT_EQ(image.pixel(xs - 8, y), fond);
  EXPECT_EQ(image.pixel(xs + largeur + 7, y), fond);
  EXPECT_EQ(image.pixel(xs + largeur + 8, y), texte);
  EXPECT_EQ(image.pixel(zone.right(), y), texte);
  // above and below the rules, the background
  EXPECT_EQ(image.pixel(zone.left(), y - 1), fond);
  EXPECT_EQ(image.pixel(zone.right(), y + 1), fond);
  bulle.hide();
}

// Sends the tool-tip request that Qt sends once the mouse has rested on a widget.
void DemanderBulle(QWidget* widget, const QPoint& position) {
  QHelpEvent demande(QEvent::ToolTip, position, widget->mapToGlobal(position));
  QApplication::sendEvent(widget, &demande);
}

class BullesFenetre : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  std::unique_ptr<TfmMainKolvo> f;

  void SetUp() override {
    f = std::make_unique<TfmMainKolvo>(QString::fromStdString(programme),
                                       QString::fromStdString(programme + "Kolvo.ini"));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QCoreApplication::processEvents();
  }

  QToolButton* Bouton(const char* nom) const { return f->findChild<QToolButton*>(QString::fromLatin1(nom)); }
};

TEST_F(BullesFenetre, BoutonDeGroupe_MontreLeGroupeEnGras) {
  QToolButton* bouton = Bouton("btMDEXIFToutes");
  ASSERT_NE(bouton, nullptr);
  DemanderBulle(bouton, bouton->rect().center());

  TMarkupHint* bulle = BulleAffichee();
  ASSERT_NE(bulle, nullptr);
  EXPECT_EQ(bulle->Texte(), bouton->toolTip());
  const int avant = LargeurNormale(*bulle, "Ajouter toutes les données ");
  const int exif = LargeurGrasse(*bulle, "EXIF");
  EXPECT_EQ(bulle->width(), avant + exif + 6);
  // placed like a Qt tool-tip, below and right of the cursor
  const QPoint curseur = bouton->mapToGlobal(bouton->rect().center());
  EXPECT_EQ(bulle->pos(), PlacerBulle(curseur, bulle->size(), bulle->screen()->geometry()));

  // the pixels where "EXIF" goes are "EXIF" drawn in bold on the tool-tip background
  const QImage image = bulle->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect zone = bulle->ZoneTexte();
  const QRect partie(zone.left() + avant, zone.top(), exif, zone.height());
  const auto dessin = [&](const QFont& police) {
    QImage attendu(partie.size(), QImage::Format_RGB32);
    attendu.fill(bulle->palette().color(QPalette::ToolTipBase));
    QPainter peintre(&attendu);
    peintre.setPen(bulle->palette().color(QPalette::ToolTipText));
    peintre.setFont(police);
    peintre.drawText(QPoint(0, QFontMetrics(police, bulle).ascent()), "EXIF");
    return attendu;
  };
  EXPECT_EQ(image.copy(partie), dessin(Gras(bulle->font())));
  EXPECT_NE(image.copy(partie), dessin(bulle->font()));
  // and the first words in the regular style, from the top-left corner of the text area
  QImage debut(QSize(avant, zone.height()), QImage::Format_RGB32);
  debut.fill(bulle->palette().color(QPalette::ToolTipBase));
  {
    QPainter peintre(&debut);
    peintre.setPen(bulle->palette().color(QPalette::ToolTipText));
    peintre.setFont(bulle->font());
    peintre.drawText(QPoint(0, QFontMetrics(bulle->font(), bulle).ascent()), "Ajouter toutes les données ");
  }
  EXPECT_EQ(image.copy(QRect(zone.topLeft(), debut.size())), debut);

  // another button's hint takes the same window to its own place
  QToolButton* autre = Bouton("btMDIPTCAucune");
  DemanderBulle(autre, autre->rect().center());
  EXPECT_EQ(BulleAffichee(), bulle);
  EXPECT_EQ(bulle->Texte(), "Enlever toutes les données <SG>IPTC</SG/>");
  EXPECT_EQ(bulle->width(), LargeurNormale(*bulle, "Enlever toutes les données ") + LargeurGrasse(*bulle, "IPTC") + 6);
  EXPECT_EQ(bulle->pos(),
            PlacerBulle(autre->mapToGlobal(autre->rect().center()), bulle->size(), bulle->screen()->geometry()));
}

TEST_F(BullesFenetre, UneToucheUnClicOuLaSortieLaCachent) {
  QToolButton* bouton = Bouton("btMDEXIFToutes");
  ASSERT_NE(bouton, nullptr);

  DemanderBulle(bouton, bouton->rect().center());
  ASSERT_NE(BulleAffichee(), nullptr);
  // a modifier alone keeps it
  QTest::keyPress(f.get(), Qt::Key_Shift);
  QTest::keyRelease(f.get(), Qt::Key_Shift);
  EXPECT_NE(BulleAffichee(), nullptr);
  QTest::keyClick(f.get(), Qt::Key_Right);
  EXPECT_EQ(BulleAffichee(), nullptr);

  DemanderBulle(bouton, bouton->rect().center());
  ASSERT_NE(BulleAffichee(), nullptr);
  QTest::mouseClick(Bouton("btMDIPTCToutes"), Qt::LeftButton);
  EXPECT_EQ(BulleAffichee(), nullptr);

  DemanderBulle(bouton, bouton->rect().center());
  ASSERT_NE(BulleAffichee(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_NE(BulleAffichee(), nullptr);  // nothing else withdraws it
  QEvent sortie(QEvent::Leave);
  QApplication::sendEvent(bouton, &sortie);
  EXPECT_TRUE(QTest::qWaitFor([] { return BulleAffichee() == nullptr; }, 5000));

  // a widget without a hint, and none up to its window: nothing shows
  DemanderBulle(bouton, bouton->rect().center());
  ASSERT_NE(BulleAffichee(), nullptr);
  QWidget* sansBulle = f->findChild<QWidget*>("lbImages");
  ASSERT_NE(sansBulle, nullptr);
  QHelpEvent demande(QEvent::ToolTip, QPoint(1, 1), sansBulle->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(sansBulle, &demande);
  EXPECT_FALSE(demande.isAccepted());
  EXPECT_EQ(BulleAffichee(), nullptr);
}

TEST_F(BullesFenetre, CheminDeLArbre_BulleSimple) {
  auto* arbre = f->findChild<TFolderTreeView*>("tvDossiers");
  ASSERT_NE(arbre, nullptr);
  QTreeWidgetItem* noeud = arbre->currentItem();
  ASSERT_NE(noeud, nullptr);
  arbre->scrollToItem(noeud);
  const QPoint surNoeud = arbre->visualItemRect(noeud).center();
  QTest::mouseMove(arbre->viewport(), surNoeud);
  const QString chemin = arbre->toolTip();
  ASSERT_FALSE(chemin.isEmpty());

  DemanderBulle(arbre->viewport(), surNoeud);
  TMarkupHint* bulle = BulleAffichee();
  ASSERT_NE(bulle, nullptr);
  EXPECT_EQ(bulle->Texte(), chemin);
  EXPECT_EQ(bulle->width(), LargeurNormale(*bulle, chemin) + 6);
  EXPECT_EQ(bulle->height(), QFontMetrics(bulle->font(), bulle).height() + 2 * bulle->MargeVerticale());

  // another node under the mouse: the old path goes at once
  QTreeWidgetItem* autre = arbre->itemAbove(noeud);
  ASSERT_NE(autre, nullptr);
  QTest::mouseMove(arbre->viewport(), arbre->visualItemRect(autre).center());
  ASSERT_NE(arbre->toolTip(), chemin);
  EXPECT_EQ(BulleAffichee(), nullptr);
}

TEST(FiltreBulles, ElementDUneVue_SaBullePuisCelleDeLaVue) {
  QListWidget liste;
  liste.setToolTip("la liste");
  auto* avec = new QListWidgetItem("avec", &liste);
  avec->setToolTip("<SG>gras</SG/> et normal");
  new QListWidgetItem("sans", &liste);
  liste.resize(200, 200);
  liste.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));

  const QRect rectAvec = liste.visualItemRect(avec);
  DemanderBulle(liste.viewport(), rectAvec.center());
  TMarkupHint* bulle = BulleAffichee();
  ASSERT_NE(bulle, nullptr);
  EXPECT_EQ(bulle->Texte(), "<SG>gras</SG/> et normal");
  EXPECT_EQ(bulle->width(), LargeurGrasse(*bulle, "gras") + LargeurNormale(*bulle, " et normal") + 6);

  // within the item it stays; out of it, it goes
  QTest::mouseMove(liste.viewport(), rectAvec.center() + QPoint(1, 0));
  QCoreApplication::processEvents();
  EXPECT_NE(BulleAffichee(), nullptr);
  QTest::mouseMove(liste.viewport(), QPoint(rectAvec.center().x(), liste.viewport()->height() - 3));
  EXPECT_TRUE(QTest::qWaitFor([] { return BulleAffichee() == nullptr; }, 5000));

  // an item without its own hint hands the request on to the view
  DemanderBulle(liste.viewport(), liste.visualItemRect(liste.item(1)).center());
  EXPECT_EQ(TexteBulleAffichee(), "la liste");
  liste.hide();
}

}  // namespace
