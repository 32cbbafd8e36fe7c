#pragma once
// The entries of the image list and their order, laid out from the folders a walk read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One listed image file. The full path is Chemin followed by Nom.
struct TEnrNCI {
  std::string Chemin;  // the file's folder, ending with kSeparateurDossier
  std::string Nom;     // the file's name with its extension
};

// The order of the image list: -1, 0 or 1 as the key Chemin + character 1 + Nom of a is
// below, equal to or above that of b, byte by byte as unsigned values. A folder's own
// images thus come before those of its sub-folders.
int ComparerNCI(const TEnrNCI& a, const TEnrNCI& b);

// The images of one folder read, before the list is laid out: the folder's path once, not
// once per image.
struct GroupeDossier {
  std::string chemin;
  std::vector<std::string> noms;
};

// A name's place among its folder's names. The first eight bytes as a number order as the
// bytes do (unsigned, the first byte highest), and the zeros after a shorter name put it
// before the longer names that it begins, since a name holds no byte 0; only names whose
// first eight bytes are the same are compared as texts.
struct RangNom {
  std::uint64_t debut;
  std::string* nom;
};

// rangs: the names in the order of a plain byte comparison of whole names.
void OrdonnerNoms(std::vector<std::string>& noms, std::vector<RangNom>& rangs);

// The sorted list laid out from folder groups, without sorting the records one against
// another; false when the groups cannot be kept whole (the caller then sorts the records).
bool TrierParGroupes(std::vector<GroupeDossier>& groupes, std::vector<TEnrNCI>& liste);
