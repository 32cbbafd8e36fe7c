#include "io/SystemesPseudo.h"

#include <linux/magic.h>
#include <sys/statfs.h>

namespace {

// Magic numbers that <linux/magic.h> does not give.
constexpr std::uint32_t kConfigfsMagic = 0x62656570;
constexpr std::uint32_t kFusectlMagic = 0x65735543;
constexpr std::uint32_t kMqueueMagic = 0x19800202;

}  // namespace

// Walking them finds no image, and some are endless (proc links back into every process's
// tree) or slow to read; their files have no size to trust and change from read to read.
bool EstTypePseudo(std::uint32_t type) {
  switch (type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC:
    case kConfigfsMagic:
    case kFusectlMagic:
    case kMqueueMagic:
    case HUGETLBFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case AUTOFS_SUPER_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC:
    case RDTGROUP_SUPER_MAGIC: return true;
    default: return false;
  }
}

std::optional<std::uint32_t> TypeSysteme(int fd) {
  struct statfs systeme {};
  if (::fstatfs(fd, &systeme) != 0) return std::nullopt;
  return static_cast<std::uint32_t>(systeme.f_type);
}
