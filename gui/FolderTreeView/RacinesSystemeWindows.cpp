// The roots on Windows: the desktop, the personal documents, then each drive letter in order,
// of the kind that the system gives it, with its label and serial number when it answers.

#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

#include "RacinesSysteme.h"

namespace {

TGenreVolume GenreDuLecteur(UINT type) {
  switch (type) {
    case DRIVE_REMOVABLE: return TGenreVolume::Amovible;
    case DRIVE_REMOTE: return TGenreVolume::Distant;
    case DRIVE_CDROM: return TGenreVolume::Optique;
    case DRIVE_RAMDISK: return TGenreVolume::Memoire;
    default: return TGenreVolume::Fixe;
  }
}

// A drive without its medium (a card reader, an empty optical drive) does not answer; the
// system is asked not to put up its "insert a disk" box meanwhile.
TVolume VolumeDuLecteur(wchar_t lettre) {
  const wchar_t racine[] = {lettre, L':', L'\\', L'\0'};
  TVolume volume;
  volume.PointMontage = QString(QChar(lettre)) + u':';
  volume.Genre = GenreDuLecteur(::GetDriveTypeW(racine));
  wchar_t etiquette[MAX_PATH + 1] = {};
  DWORD serie = 0;
  DWORD ancienMode = 0;
  ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &ancienMode);
  volume.Lisible =
      ::GetVolumeInformationW(racine, etiquette, MAX_PATH + 1, &serie, nullptr, nullptr, nullptr, 0) != FALSE;
  ::SetThreadErrorMode(ancienMode, nullptr);
  if (volume.Lisible) {
    volume.Etiquette = QString::fromWCharArray(etiquette);
    volume.NumeroSerie = static_cast<quint32>(serie);
  }
  return volume;
}

}  // namespace

TRacinesSysteme LireRacinesSysteme() {
  TRacinesSysteme racines;
  const QString maison = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  racines.DossiersShellConnus = !maison.isEmpty() && QFileInfo(maison).isDir();
  if (racines.DossiersShellConnus) {
    racines.Bureau = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    racines.Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  const DWORD lecteurs = ::GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if ((lecteurs >> i) & 1u) racines.Volumes.push_back(VolumeDuLecteur(static_cast<wchar_t>(L'A' + i)));
  }
  return racines;
}
