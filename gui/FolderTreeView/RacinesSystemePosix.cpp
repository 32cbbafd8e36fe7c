// The roots on Linux and the other POSIX systems: the file system root, then each mounted
// volume but the kernel's and the runtime's own.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>

#include "RacinesSysteme.h"

namespace {

// Block device path (as /dev/disk/by-uuid resolves it) to file system UUID.
QHash<QString, QString> UUIDsDesPeripheriques() {
  QHash<QString, QString> uuids;
  QDirIterator it(QStringLiteral("/dev/disk/by-uuid"), QDir::Files | QDir::System);
  while (it.hasNext()) {
    it.next();
    uuids.insert(it.fileInfo().canonicalFilePath(), it.fileName());
  }
  return uuids;
}

// A disk on USB, or one that the kernel flags removable (card readers, sticks).
bool DisqueAmovible(const QString& peripherique) {
  const QString nom = QFileInfo(QFileInfo(peripherique).canonicalFilePath()).fileName();
  if (nom.isEmpty()) return false;
  const QString bloc = QFileInfo(QStringLiteral("/sys/class/block/") + nom).canonicalFilePath();
  if (bloc.isEmpty()) return false;
  if (bloc.contains(QStringLiteral("/usb"))) return true;
  const QString disque = QFileInfo::exists(bloc + QStringLiteral("/partition")) ? QFileInfo(bloc).path() : bloc;
  QFile amovible(disque + QStringLiteral("/removable"));
  return amovible.open(QIODevice::ReadOnly) && amovible.read(1) == "1";
}

TVolume VolumeDe(const QStorageInfo& info, const QHash<QString, QString>& uuids) {
  TVolume volume;
  volume.PointMontage = info.rootPath();
  const QString peripherique = QString::fromLocal8Bit(info.device());
  volume.Genre = GenreSelonSysteme(info.fileSystemType(), DisqueAmovible(peripherique));
  volume.Lisible = info.isValid() && info.isReady();
  if (volume.Lisible) {
    volume.Etiquette = info.name();
    const QString canonique = QFileInfo(peripherique).canonicalFilePath();
    if (!canonique.isEmpty()) volume.NumeroSerie = NumeroSerieSelonUUID(info.fileSystemType(), uuids.value(canonique));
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

  const QHash<QString, QString> uuids = UUIDsDesPeripheriques();
  racines.Volumes.push_back(VolumeDe(QStorageInfo::root(), uuids));

  QList<QStorageInfo> montes = QStorageInfo::mountedVolumes();
  std::sort(montes.begin(), montes.end(),
            [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
  QString precedent = QStringLiteral("/");
  for (const QStorageInfo& info : montes) {
    // a mount point mounted over several times shows once, as it is seen now
    if (info.rootPath() == precedent || !info.isValid() || VolumeSansFichiers(info.fileSystemType(), info.rootPath()))
      continue;
    precedent = info.rootPath();
    racines.Volumes.push_back(VolumeDe(QStorageInfo(info.rootPath()), uuids));
  }
  return racines;
}
