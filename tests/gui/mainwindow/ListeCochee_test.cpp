// The ticked-list component on its own: its count follows every tick, the user's, the
// buttons' and a new filling's, and its buttons wait while long work keeps their action.

#include "mainwindow/ListeCochee.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

// Fills the list with one item per tick, named by its row.
std::function<void(QListWidget*)> Items(const std::vector<bool>& coches) {
  return [coches](QListWidget* lb) {
    lb->clear();
    for (std::size_t i = 0; i < coches.size(); ++i) {
      auto* item = new QListWidgetItem(QString::number(i), lb);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(coches[i] ? Qt::Checked : Qt::Unchecked);
    }
  };
}

class ListeCochee : public ::testing::Test {
protected:
  QWidget panneau;
  TListeCochee liste{&panneau, "lbEssai", "stEssai", QStringLiteral("&Essai"), 8, 8};
  QSignalSpy changements{&liste, &TListeCochee::NbCochesChange};

  int DernierCompte() const { return changements.last().at(0).toInt(); }
};

TEST_F(ListeCochee, RemplirPuisCocher_LeCompteSuitChaqueCoche) {
  liste.FixerTexteLegende([](int n) { return QStringLiteral("%1 &Essai(s)").arg(n); });
  const auto [toutes, aucune] =
      liste.AjouterBoutons("btToutes", "btAucune", QStringLiteral("&Toutes"), QStringLiteral("&Aucune"),
                           {8, 200, 80, 25}, {96, 200, 80, 25}, 1, 3);
  EXPECT_EQ(liste.Liste()->objectName(), "lbEssai");
  EXPECT_EQ(liste.Legende()->buddy(), liste.Liste());
  EXPECT_FALSE(toutes->isEnabled());  // nothing listed yet

  liste.Remplir(Items({true, false, true, false, true}));
  EXPECT_EQ(liste.NbCoches(), 3);
  EXPECT_EQ(DernierCompte(), 3);
  EXPECT_EQ(liste.Legende()->text(), "5 &Essai(s)");
  EXPECT_TRUE(toutes->isEnabled());
  EXPECT_TRUE(aucune->isEnabled());

  // a tick of the user's, as the view sets it through the model
  liste.Liste()->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(liste.NbCoches(), 4);
  EXPECT_EQ(DernierCompte(), 4);

  // the buttons tick their range only: items 1 to 3
  aucune->click();
  EXPECT_EQ(liste.Coches(), (std::vector<bool>{true, false, false, false, true}));
  EXPECT_EQ(DernierCompte(), 2);
  toutes->click();
  EXPECT_EQ(liste.Coches(), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(DernierCompte(), 5);

  liste.Remplir(Items({}));
  EXPECT_EQ(liste.NbCoches(), 0);
  EXPECT_EQ(liste.Legende()->text(), "0 &Essai(s)");
  EXPECT_FALSE(toutes->isEnabled());
}

TEST_F(ListeCochee, GardeQuiDiffere_LesCochesAttendentLAction) {
  const auto [toutes, aucune] = liste.AjouterBoutons("btToutes", "btAucune", QStringLiteral("&Toutes"),
                                                     QStringLiteral("&Aucune"), {8, 200, 80, 25}, {96, 200, 80, 25});
  liste.Remplir(Items({true, true}));
  std::vector<std::function<void()>> gardees;
  liste.FixerGarde([&gardees](std::function<void()> action) {
    gardees.push_back(std::move(action));
    return true;
  });
  aucune->click();
  EXPECT_EQ(liste.NbCoches(), 2);
  ASSERT_EQ(gardees.size(), 1u);

  liste.FixerGarde({});
  gardees.front()();
  EXPECT_EQ(liste.Coches(), (std::vector<bool>{false, false}));
  EXPECT_EQ(liste.NbCoches(), 0);
  EXPECT_EQ(liste.Legende()->text(), "&Essai");  // no caption rule: the legend stays
}

}  // namespace
