#include "report/OrdreListe.h"

#include <algorithm>

namespace {

// The bytes of the key Chemin + character 1 + Nom, without building it.
class Cle {
public:
  Cle(std::string_view chemin, std::string_view nom) : FChemin(chemin), FNom(nom) {}
  std::size_t Taille() const { return FChemin.size() + 1 + FNom.size(); }
  std::uint8_t operator[](std::size_t i) const {
    if (i < FChemin.size()) return static_cast<std::uint8_t>(FChemin[i]);
    if (i == FChemin.size()) return kSeparateurCle;
    return static_cast<std::uint8_t>(FNom[i - FChemin.size() - 1]);
  }

  // below every byte of a file name, so that a folder's own files sort first
  static constexpr std::uint8_t kSeparateurCle = 1;

private:
  std::string_view FChemin;
  std::string_view FNom;
};

// ComparerNCI on the parts of the two keys.
int ComparerCles(std::string_view cheminA, std::string_view nomA, std::string_view cheminB, std::string_view nomB) {
  const auto signe = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
  // most comparisons of a sort are between files of one folder, or settle within the
  // folders' common length: byte comparisons of whole texts (unsigned, as the key asks)
  if (cheminA == cheminB) return signe(nomA.compare(nomB));
  const std::size_t commun = std::min(cheminA.size(), cheminB.size());
  const int c = cheminA.substr(0, commun).compare(cheminB.substr(0, commun));
  if (c != 0) return signe(c);
  const Cle ca(cheminA, nomA);
  const Cle cb(cheminB, nomB);
  const std::size_t n = std::min(ca.Taille(), cb.Taille());
  for (std::size_t i = commun; i < n; ++i) {
    if (ca[i] != cb[i]) return ca[i] < cb[i] ? -1 : 1;
  }
  if (ca.Taille() == cb.Taille()) return 0;
  return ca.Taille() < cb.Taille() ? -1 : 1;
}

// Whether a + character 1 is the start of b + character 1 (equal texts included).
bool PrefixeDeCle(std::string_view a, std::string_view b) {
  if (b.size() < a.size() || b.substr(0, a.size()) != a) return false;
  return b.size() == a.size() || static_cast<std::uint8_t>(b[a.size()]) == Cle::kSeparateurCle;
}

std::uint64_t HuitPremiersOctets(std::string_view nom) {
  std::uint64_t debut = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    debut = (debut << 8) | (i < nom.size() ? static_cast<std::uint8_t>(nom[i]) : 0u);
  }
  return debut;
}

}  // namespace

int ComparerNCI(const TEnrNCI& a, const TEnrNCI& b) { return ComparerCles(a.Chemin, a.Nom, b.Chemin, b.Nom); }

// rangs: the names in the order of a plain byte comparison of whole names.
void OrdonnerNoms(std::vector<std::string>& noms, std::vector<RangNom>& rangs) {
  rangs.clear();
  for (std::string& nom : noms) rangs.push_back(RangNom{HuitPremiersOctets(nom), &nom});
  std::sort(rangs.begin(), rangs.end(), [](const RangNom& a, const RangNom& b) {
    if (a.debut != b.debut) return a.debut < b.debut;
    return *a.nom < *b.nom;
  });
}

// The sorted list laid out from folder groups, without sorting the records one against
// another.
//
// Every key of a group starts with P = Chemin + character 1. Within a group the keys thus
// compare as the names do, and a plain byte comparison of the names sorts the group. Between
// two groups whose P differ at some byte, every key of one compares with every key of the
// other at that byte, whatever the names: the groups stay whole in the sorted list, in the
// order of their P. That fails only when one P is the start of another, which needs a
// folder path with its separator followed by character 1 (a folder name beginning with it), or one
// folder read twice: then the caller sorts the records whole. Sorted by P, a P that is the
// start of another is also the start of the one that follows it, so comparing neighbours
// finds every such case. Two records with equal keys are equal field by field (a name holds
// no separator), so the list is the very one a sort of all records by ComparerNCI would give.
bool TrierParGroupes(std::vector<GroupeDossier>& groupes, std::vector<TEnrNCI>& liste) {
  // a folder without images puts nothing in the list, and must not stop the grouped sort
  std::erase_if(groupes, [](const GroupeDossier& g) { return g.noms.empty(); });
  std::sort(groupes.begin(), groupes.end(), [](const GroupeDossier& a, const GroupeDossier& b) {
    return ComparerCles(a.chemin, {}, b.chemin, {}) < 0;
  });
  for (std::size_t i = 1; i < groupes.size(); ++i) {
    if (PrefixeDeCle(groupes[i - 1].chemin, groupes[i].chemin)) return false;
  }
  std::size_t total = 0;
  for (const GroupeDossier& g : groupes) total += g.noms.size();
  liste.reserve(total);
  std::vector<RangNom> rangs;
  for (GroupeDossier& g : groupes) {
    OrdonnerNoms(g.noms, rangs);
    const std::size_t dernier = rangs.size() - 1;
    for (std::size_t i = 0; i < dernier; ++i) liste.push_back(TEnrNCI{g.chemin, std::move(*rangs[i].nom)});
    liste.push_back(TEnrNCI{std::move(g.chemin), std::move(*rangs[dernier].nom)});
    // given back at once, the group's memory serves the copies of the next folders' paths
    g.noms = std::vector<std::string>();
  }
  return true;
}
