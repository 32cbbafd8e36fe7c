#pragma once
// CIFF heaps (Canon CRW files) built in tests: the heap's data, then its directory (a count
// and 10-byte entries), then the directory's offset from the heap's start, all little-endian.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Octets.h"

inline constexpr std::uint16_t kCiffMarqueModele = 0x080A;
inline constexpr std::uint16_t kCiffDatePrise = 0x180E;
inline constexpr std::uint16_t kCiffSousTas = 0x300A;     // image properties
inline constexpr std::uint16_t kCiffSousTasBis = 0x2807;  // camera description
inline constexpr std::uint16_t kCiffNomFichier = 0x0816;  // a record the reader passes over

class TasCiff {
public:
  // A record placed in the heap's data.
  TasCiff& Enregistrement(std::uint16_t tag, const Octets& donnees) {
    FEntrees.push_back(
        {tag, static_cast<std::uint32_t>(donnees.size()), static_cast<std::uint32_t>(FDonnees.size()), false});
    FDonnees.Ajouter(donnees);
    return *this;
  }
  TasCiff& SousTas(std::uint16_t tag, const TasCiff& sous) { return Enregistrement(tag, sous.Construire()); }
  // An entry whose size and offset fields hold whatever is given.
  TasCiff& Entree(std::uint16_t tag, std::uint32_t taille, std::uint32_t decalage) {
    FEntrees.push_back({tag, taille, decalage, false});
    return *this;
  }
  // A sub-heap entry that designates this very heap.
  TasCiff& SousTasLuiMeme(std::uint16_t tag = kCiffSousTas) {
    FEntrees.push_back({tag, 0, 0, true});
    return *this;
  }
  // Replaces the directory offset written at the heap's end.
  TasCiff& DecalageRepertoire(std::uint32_t decalage) {
    FDecalageForce = decalage;
    FForcer = true;
    return *this;
  }

  std::uint32_t Taille() const { return static_cast<std::uint32_t>(FDonnees.size() + 2 + 10 * FEntrees.size() + 4); }

  Octets Construire() const {
    Octets tas = FDonnees;
    tas.U16LE(static_cast<std::uint16_t>(FEntrees.size()));
    for (const Entree_& e : FEntrees) {
      tas.U16LE(e.tag).U32LE(e.luiMeme ? Taille() : e.taille).U32LE(e.decalage);
    }
    tas.U32LE(FForcer ? FDecalageForce : static_cast<std::uint32_t>(FDonnees.size()));
    return tas;
  }

private:
  struct Entree_ {
    std::uint16_t tag;
    std::uint32_t taille;
    std::uint32_t decalage;
    bool luiMeme;
  };
  Octets FDonnees;
  std::vector<Entree_> FEntrees;
  std::uint32_t FDecalageForce = 0;
  bool FForcer = false;
};

// The make-and-model record: make, zero byte, model, zero byte.
inline Octets MarqueModeleCiff(std::string_view marque, std::string_view modele) {
  return Octets().Texte(marque).U8(0).Texte(modele).U8(0);
}

// The time-stamp record: seconds since 1970, time-zone code, time-zone information.
inline Octets DatePriseCiff(std::int32_t secondes) {
  return Octets().U32LE(static_cast<std::uint32_t>(secondes)).U32LE(0).U32LE(0);
}

// A CRW file: the 26-byte header (byte order, header length, "HEAPCCDR", version, reserved)
// and the root heap up to the end.
inline Octets FichierCrw(const TasCiff& racine) {
  Octets f;
  f.Texte("II").U32LE(26).Texte("HEAPCCDR").U32LE(0x00010002).Zeros(8);
  return f.Ajouter(racine.Construire());
}

// The layout of a real camera's file: the model three heaps down, the date two down.
inline Octets CrwTypique(std::string_view modele, std::int32_t secondes) {
  TasCiff appareil;
  appareil.Enregistrement(0x0810, Octets().Texte("Owner").Zeros(27))
      .Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", modele).Zeros(4));
  TasCiff proprietes;
  proprietes.Entree(0x5803, 131073, 1092616192)
      .Enregistrement(kCiffDatePrise, DatePriseCiff(secondes))
      .Enregistrement(kCiffNomFichier, Octets().Texte("CRW_0001.CRW").Zeros(20))
      .SousTas(kCiffSousTasBis, appareil);
  TasCiff racine;
  racine.Enregistrement(0x2005, Octets().Texte("raw image data")).SousTas(kCiffSousTas, proprietes);
  return FichierCrw(racine);
}
