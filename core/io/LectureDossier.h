#pragma once
// The listing's system calls: a folder read entry by entry, its identity, the kind of each
// entry, and whether it lies on a file system that is not walked. Their POSIX form (Linux) is
// posix/LectureDossierPosix.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A folder's identity, whatever the path that reached it.
struct TIdDossier {
  std::uint64_t peripherique = 0;
  std::uint64_t inode = 0;
  bool operator==(const TIdDossier&) const = default;
};

enum class TGenreEntree { kFichier, kDossier, kLienDossier };

// A folder open for reading, closed on every path. A folder is not lost to a shortage of
// descriptors, which the readers give back as they go: its opening waits for them.
class TLectureDossier {
public:
  explicit TLectureDossier(const std::string& chemin);
  ~TLectureDossier();
  TLectureDossier(const TLectureDossier&) = delete;
  TLectureDossier& operator=(const TLectureDossier&) = delete;

  // 0 once the folder is open and its identity known, or the errno of the failure.
  int Erreur() const { return FErreur; }
  const TIdDossier& Id() const { return FId; }
  // The next entry's name, valid until the next call; false at the end of the folder, or on a
  // failure, whose errno goes to erreur (0 at the end).
  bool Suivante(std::string_view& nom, int& erreur);
  // The kind of the entry read last, dossier being this folder's path, ending with its separator: a link
  // to a folder is a folder reached through a link.
  TGenreEntree Genre(const std::string& dossier) const;

private:
  friend class TSystemesDuParcours;

  void* FDossier = nullptr;       // the system's handle on the open folder
  const void* FEntree = nullptr;  // the entry read last
  int FErreur = 0;
  TIdDossier FId;
};

// The file systems that one listing does not walk: those of the kernel's objects, and
// devtmpfs, which the mount table alone tells from a tmpfs where a user may well keep images.
class TSystemesDuParcours {
public:
  // Whether the folder lies on one of them. The file system's type is asked only on a change
  // of device (peripheriqueParent: the device of the folder above, none for the listed folder
  // and a link's end).
  bool EstPseudo(const TLectureDossier& dossier, const std::uint64_t* peripheriqueParent);

private:
  std::optional<std::vector<std::uint64_t>> FDevtmpfs;  // read at the first tmpfs met
};
