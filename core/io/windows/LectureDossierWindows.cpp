// The listing on Windows: FindFirstFileExW with large fetches, each entry's kind from its
// attributes, every attribute accepted (hidden, system and read-only files are listed), and a
// folder's identity from its volume's serial number and its file index, so that a folder reached
// through junctions or links is read once and their loops end.

#include <cerrno>

#include "io/Descripteurs.h"
#include "io/LectureDossier.h"
#include "io/windows/CheminsWindows.h"

namespace {

struct TRecherche {
  HANDLE recherche = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW donnees{};
  bool premiereLue = false;  // FindFirstFileExW has already given the first entry
  std::string nom;           // the UTF-8 name of the entry read last
};

TRecherche& Recherche(void* dossier) { return *static_cast<TRecherche*>(dossier); }

// The folder at the end of the path, through every link and junction: its identity, or none
// when the path does not end on a folder.
bool IdDossierAuBout(const std::wstring& chemin, TIdDossier& id, int& erreur) {
  const HANDLE h = OuvrirPourLire(chemin, FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) {
    erreur = errno;
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool lu = ::GetFileInformationByHandle(h, &info) != 0;
  erreur = lu ? 0 : ErrnoDeWindows(::GetLastError());
  ::CloseHandle(h);
  if (!lu) return false;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    erreur = ENOTDIR;
    return false;
  }
  id = TIdDossier{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return true;
}

}  // namespace

TLectureDossier::TLectureDossier(const std::string& chemin) {
  const std::wstring large = VersUtf16(chemin);
  if (!IdDossierAuBout(large, FId, FErreur)) return;
  auto* recherche = new TRecherche;
  FDossier = recherche;
  std::wstring motif = large;
  if (motif.back() != L'/' && motif.back() != L'\\') motif += L'\\';
  motif += L'*';
  recherche->recherche = ::FindFirstFileExW(motif.c_str(), FindExInfoBasic, &recherche->donnees, FindExSearchNameMatch,
                                            nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (recherche->recherche == INVALID_HANDLE_VALUE) {
    const DWORD erreur = ::GetLastError();
    // an empty folder: not even "." (a drive's root)
    if (erreur != ERROR_FILE_NOT_FOUND && erreur != ERROR_NO_MORE_FILES) FErreur = ErrnoDeWindows(erreur);
    return;
  }
  recherche->premiereLue = true;
}

TLectureDossier::~TLectureDossier() {
  if (FDossier == nullptr) return;
  TRecherche* recherche = &Recherche(FDossier);
  if (recherche->recherche != INVALID_HANDLE_VALUE) ::FindClose(recherche->recherche);
  delete recherche;
  SignalerDescripteurRendu();
}

bool TLectureDossier::Suivante(std::string_view& nom, int& erreur) {
  erreur = 0;
  if (FDossier == nullptr) return false;
  TRecherche& recherche = Recherche(FDossier);
  if (recherche.recherche == INVALID_HANDLE_VALUE) return false;
  if (recherche.premiereLue) {
    recherche.premiereLue = false;
  } else if (!::FindNextFileW(recherche.recherche, &recherche.donnees)) {
    const DWORD code = ::GetLastError();
    if (code != ERROR_NO_MORE_FILES) erreur = ErrnoDeWindows(code);
    return false;
  }
  recherche.nom = VersUtf8(recherche.donnees.cFileName);
  FEntree = &recherche.donnees;
  nom = recherche.nom;
  return true;
}

// A junction or a link to a folder is a folder reached through a link, when it leads to one;
// followed after the walk, its end's identity keeps any loop from being walked twice.
TGenreEntree TLectureDossier::Genre(const std::string& dossier) const {
  const auto& donnees = *static_cast<const WIN32_FIND_DATAW*>(FEntree);
  const DWORD attributs = donnees.dwFileAttributes;
  if ((attributs & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TGenreEntree::kDossier : TGenreEntree::kFichier;
  }
  TIdDossier id;
  int erreur = 0;
  const std::string chemin = dossier + Recherche(FDossier).nom;
  return IdDossierAuBout(VersUtf16(chemin), id, erreur) ? TGenreEntree::kLienDossier : TGenreEntree::kFichier;
}

// Windows mounts no file system of the kernel's objects among the drives.
bool TSystemesDuParcours::EstPseudo(const TLectureDossier&, const std::uint64_t*) { return false; }
