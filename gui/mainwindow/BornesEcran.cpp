#include "mainwindow/BornesEcran.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "mainwindow/ReglagesKolvo.h"

namespace {

// Bounds in 64 bits: a width of 2147483647 added to a left edge would overflow QRect's ints.
struct TBornes {
  std::int64_t gauche, haut, largeur, hauteur;
  std::int64_t Droite() const { return gauche + largeur; }
  std::int64_t Bas() const { return haut + hauteur; }
};

TBornes Bornes(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
TBornes Bornes(const TRectangle& r) { return {r.Left, r.Top, r.Width, r.Height}; }

bool Contient(const TBornes& ecran, const TBornes& b) {
  return b.largeur > 0 && b.hauteur > 0 && b.gauche >= ecran.gauche && b.haut >= ecran.haut &&
         b.Droite() <= ecran.Droite() && b.Bas() <= ecran.Bas();
}

std::int64_t Recouvrement(const TBornes& a, const TBornes& b) {
  const std::int64_t l = std::min(a.Droite(), b.Droite()) - std::max(a.gauche, b.gauche);
  const std::int64_t h = std::min(a.Bas(), b.Bas()) - std::max(a.haut, b.haut);
  // a width and a height of at most 2^32 each: the product stays within 64 bits
  return l > 0 && h > 0 ? l * h : 0;
}

std::int64_t Distance(const TBornes& a, const TBornes& b) {
  const auto ecart = [](std::int64_t debutA, std::int64_t finA, std::int64_t debutB, std::int64_t finB) {
    return std::max<std::int64_t>({debutB - finA, debutA - finB, 0});
  };
  return ecart(a.gauche, a.Droite(), b.gauche, b.Droite()) + ecart(a.haut, a.Bas(), b.haut, b.Bas());
}

// The start of a span of the given length slid into [debut, fin); at debut when it is longer.
std::int64_t Glisser(std::int64_t position, std::int64_t longueur, std::int64_t debut, std::int64_t fin) {
  return std::max(debut, std::min(position, fin - longueur));
}

}  // namespace

QRect RamenerSurEcrans(const TRectangle& bornes, const QSize& cadre, const QList<QRect>& ecransDonnes,
                       const QSize& minimum) {
  // with no screen known, the window's default place stands for one
  const QList<QRect> ecrans = ecransDonnes.isEmpty()
                                  ? QList<QRect>{QRect(kGaucheDefaut, kHautDefaut, kLargeurDefaut, kHauteurDefaut)}
                                  : ecransDonnes;
  const std::int64_t cadreL = std::max(cadre.width(), 0);
  const std::int64_t cadreH = std::max(cadre.height(), 0);
  // below its least size the window would not open anyway
  TBornes client = Bornes(bornes);
  client.largeur = std::max<std::int64_t>(client.largeur, minimum.width());
  client.hauteur = std::max<std::int64_t>(client.hauteur, minimum.height());
  const TBornes fenetre{client.gauche, client.haut, client.largeur + cadreL, client.hauteur + cadreH};

  const QRect* choisi = nullptr;
  std::int64_t meilleur = -1;
  for (const QRect& e : ecrans) {
    if (Contient(Bornes(e), fenetre)) {
      return QRect(bornes.Left, bornes.Top, static_cast<int>(client.largeur), static_cast<int>(client.hauteur));
    }
    const std::int64_t r = Recouvrement(Bornes(e), fenetre);
    if (r > meilleur) {
      meilleur = r;
      choisi = &e;
    }
  }
  if (meilleur == 0) {
    std::int64_t plusPres = std::numeric_limits<std::int64_t>::max();
    for (const QRect& e : ecrans) {
      const std::int64_t d = Distance(Bornes(e), fenetre);
      if (d < plusPres) {
        plusPres = d;
        choisi = &e;
      }
    }
  }

  const TBornes ecran = Bornes(*choisi);
  const std::int64_t largeur =
      std::max<std::int64_t>(std::min(client.largeur, ecran.largeur - cadreL), minimum.width());
  const std::int64_t hauteur =
      std::max<std::int64_t>(std::min(client.hauteur, ecran.hauteur - cadreH), minimum.height());
  const std::int64_t gauche = Glisser(client.gauche, largeur + cadreL, ecran.gauche, ecran.Droite());
  const std::int64_t haut = Glisser(client.haut, hauteur + cadreH, ecran.haut, ecran.Bas());
  return QRect(static_cast<int>(gauche), static_cast<int>(haut), static_cast<int>(largeur), static_cast<int>(hauteur));
}
