#pragma once
// Where the folder tree's roots come from: the desktop and documents folders, then the file
// system root and the mounted volumes (RacinesSystemePosix.cpp), or the drives
// (RacinesSystemeWindows.cpp). The tree asks through TSourceRacines, so that tests
// give their own folders and volumes.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

enum class TGenreVolume { Amovible, Fixe, Distant, Optique, Memoire };

struct TVolume {
  QString PointMontage;  // as mounted: "/", "/media/photos"; a drive on Windows: "C:"
  TGenreVolume Genre = TGenreVolume::Fixe;
  bool Lisible = false;  // the volume answered; label and serial number are known
  QString Etiquette;
  std::optional<quint32> NumeroSerie;  // only for file systems that have a 32-bit one
};

struct TRacinesSysteme {
  bool DossiersShellConnus = false;  // the user's home folder is known
  QString Bureau;
  QString Documents;
  // "/" first, then the other volumes in mount-point order; on Windows the drives in order
  std::vector<TVolume> Volumes;
};

using TSourceRacines = std::function<TRacinesSysteme()>;

// The roots of this machine and user.
TRacinesSysteme LireRacinesSysteme();

// Kernel and runtime mounts, which hold no files a user would look at, by file system type
// and mount point.
bool VolumeSansFichiers(const QByteArray& typeSysteme, const QString& point);

// The kind of a volume from its file system type and whether its disk is removable.
TGenreVolume GenreSelonSysteme(const QByteArray& typeSysteme, bool amovible);

// The 32-bit serial number that FAT, exFAT and NTFS volumes carry in their UUID
// ("1A2B-0C3D", or 16 hex digits for NTFS, whose serial is the low half); none for others.
std::optional<quint32> NumeroSerieSelonUUID(const QByteArray& typeSysteme, const QString& uuid);
