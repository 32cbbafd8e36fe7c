#include "RacinesSysteme.h"

#include <QList>

namespace {

bool DansDossier(const QString& chemin, const QString& dossier) {
  return chemin == dossier || chemin.startsWith(dossier + u'/');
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
