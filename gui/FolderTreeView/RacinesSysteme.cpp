#include "RacinesSysteme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>

namespace {

bool DansDossier(const QString& chemin, const QString& dossier) {
  return chemin == dossier || chemin.startsWith(dossier + u'/');
}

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

bool VolumeSansFichiers(const QByteArray& typeSysteme, const QString& point) {
  static const QList<QByteArray> kPseudoSystemes = {"proc",        "sysfs",    "cgroup",  "cgroup2",    "devpts",
                                                    "devtmpfs",    "debugfs",  "tracefs", "securityfs", "pstore",
                                                    "bpf",         "configfs", "fusectl", "mqueue",     "hugetlbfs",
                                                    "binfmt_misc", "efivarfs", "nsfs",    "rpc_pipefs", "selinuxfs"};
  if (kPseudoSystemes.contains(typeSysteme)) return true;
  const bool memoire = typeSysteme == "tmpfs" || typeSysteme == "ramfs";
  // the shared memory of /dev holds files that programs share, as /run/user/N holds those
  // of a desktop session
  if (memoire && DansDossier(point, QStringLiteral("/dev/shm"))) return false;
  if (DansDossier(point, QStringLiteral("/proc")) || DansDossier(point, QStringLiteral("/sys")) ||
      DansDossier(point, QStringLiteral("/dev")))
    return true;
  // /run and /run/lock hold the system's runtime state, not files of the user; media mounted
  // under /run/media are real volumes and are not memory file systems.
  return memoire && DansDossier(point, QStringLiteral("/run")) && !DansDossier(point, QStringLiteral("/run/user"));
}

TGenreVolume GenreSelonSysteme(const QByteArray& typeSysteme, bool amovible) {
  // autofs mounts network shares on demand; the desktop's virtual file system shows shares
  // and phones through FUSE
  static const QList<QByteArray> kDistants = {"nfs",   "nfs4",       "cifs", "smb3",   "smbfs",
                                              "sshfs", "fuse.sshfs", "9p",   "autofs", "fuse.gvfsd-fuse"};
  if (kDistants.contains(typeSysteme)) return TGenreVolume::Distant;
  if (typeSysteme == "iso9660" || typeSysteme == "udf") return TGenreVolume::Optique;
  if (typeSysteme == "tmpfs" || typeSysteme == "ramfs") return TGenreVolume::Memoire;
  return amovible ? TGenreVolume::Amovible : TGenreVolume::Fixe;
}

std::optional<quint32> NumeroSerieSelonUUID(const QByteArray& typeSysteme, const QString& uuid) {
  static const QList<QByteArray> kSystemesNumerotes = {"vfat", "msdos", "exfat", "ntfs", "ntfs3"};
  if (!kSystemesNumerotes.contains(typeSysteme)) return std::nullopt;
  QString chiffres = uuid;
  chiffres.remove(u'-');
  const bool ntfs = typeSysteme.startsWith("ntfs");
  if (chiffres.size() != (ntfs ? 16 : 8)) return std::nullopt;
  bool ok = false;
  const quint32 serie = chiffres.right(8).toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return serie;
}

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
