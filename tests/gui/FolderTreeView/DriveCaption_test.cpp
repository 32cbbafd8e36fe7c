#include "FolderTreeView/DriveCaption.h"

#include <gtest/gtest.h>

#include "FolderTreeView/RacinesSysteme.h"
#include "ImpressionQt.h"

TEST(DriveCaption, QuatreFormats_SelonSerieEtEtiquette) {
  struct Cas {
    const char* point;
    bool lisible;
    std::optional<quint32> serie;
    const char* etiquette;
    const char* attendu;
  };
  const Cas cas[] = {
      {"/media/photos", true, 0x1A2B0C3Du, "PHOTOS", "(/media/photos) 1A2B-C3D - \"PHOTOS\""},
      {"/media/photos", true, 0x1A2B0C3Du, "", "(/media/photos) 1A2B-C3D"},
      // a zero half means no serial text at all
      {"/media/photos", true, 0x00000C3Du, "PHOTOS", "(/media/photos) \"PHOTOS\""},
      {"/media/photos", true, 0x1A2B0000u, "PHOTOS", "(/media/photos) \"PHOTOS\""},
      {"/", true, std::nullopt, "", "(/)"},
      {"/mnt/nas", true, std::nullopt, "archives", "(/mnt/nas) \"archives\""},
      // an unreadable volume shows its mount point alone, whatever was known of it
      {"/media/cd", false, 0x1A2B0C3Du, "DISQUE", "(/media/cd)"},
  };
  for (const Cas& c : cas) {
    TVolume volume;
    volume.PointMontage = QString::fromUtf8(c.point);
    volume.Lisible = c.lisible;
    volume.NumeroSerie = c.serie;
    volume.Etiquette = QString::fromUtf8(c.etiquette);
    EXPECT_EQ(DriveCaption(volume), QString::fromUtf8(c.attendu)) << c.attendu;
  }
}

TEST(GenreSelonSysteme, TypeDeSystemePuisAmovibilite) {
  EXPECT_EQ(GenreSelonSysteme("ext4", false), TGenreVolume::Fixe);
  EXPECT_EQ(GenreSelonSysteme("vfat", true), TGenreVolume::Amovible);
  EXPECT_EQ(GenreSelonSysteme("nfs4", false), TGenreVolume::Distant);
  EXPECT_EQ(GenreSelonSysteme("cifs", false), TGenreVolume::Distant);
  EXPECT_EQ(GenreSelonSysteme("fuse.sshfs", false), TGenreVolume::Distant);
  // an optical disc in a USB drive is still an optical disc
  EXPECT_EQ(GenreSelonSysteme("iso9660", true), TGenreVolume::Optique);
  EXPECT_EQ(GenreSelonSysteme("udf", false), TGenreVolume::Optique);
  EXPECT_EQ(GenreSelonSysteme("tmpfs", false), TGenreVolume::Memoire);
}

TEST(NumeroSerieSelonUUID, SeulementLesSystemesANumeroDe32Bits) {
  EXPECT_EQ(NumeroSerieSelonUUID("vfat", "1A2B-0C3D"), 0x1A2B0C3Du);
  EXPECT_EQ(NumeroSerieSelonUUID("exfat", "1a2b-0c3d"), 0x1A2B0C3Du);
  // NTFS keeps a 64-bit number; its low half is the volume serial number
  EXPECT_EQ(NumeroSerieSelonUUID("ntfs3", "01D2E3F41A2B0C3D"), 0x1A2B0C3Du);
  EXPECT_EQ(NumeroSerieSelonUUID("ext4", "3f1c2a9e-5b7d-4c1e-9a2f-0e4d6b8c1a2f"), std::nullopt);
  EXPECT_EQ(NumeroSerieSelonUUID("vfat", ""), std::nullopt);
  EXPECT_EQ(NumeroSerieSelonUUID("vfat", "1A2B-0C3"), std::nullopt);
  EXPECT_EQ(NumeroSerieSelonUUID("vfat", "1A2B-0C3G"), std::nullopt);
}

// Memory file systems that hold a user's files, and the desktop's network mounts, are roots
// of the tree with the picture of their kind; kernel and runtime mounts stay out.
TEST(VolumeSansFichiers, MemoireEtMontagesDuBureauListes) {
  struct Cas {
    const char* type;
    const char* point;
    bool sansFichiers;
    TGenreVolume genre;
  };
  const Cas cas[] = {
      {"tmpfs", "/run/user/1000", false, TGenreVolume::Memoire},
      {"tmpfs", "/dev/shm", false, TGenreVolume::Memoire},
      {"tmpfs", "/tmp", false, TGenreVolume::Memoire},
      {"fuse.gvfsd-fuse", "/run/user/1000/gvfs", false, TGenreVolume::Distant},
      {"fuse.portal", "/run/user/1000/doc", false, TGenreVolume::Fixe},
      {"autofs", "/net", false, TGenreVolume::Distant},
      {"ext4", "/run/media/anne/CLE", false, TGenreVolume::Fixe},
      {"tmpfs", "/run", true, TGenreVolume::Memoire},
      {"tmpfs", "/run/lock", true, TGenreVolume::Memoire},
      {"devtmpfs", "/dev", true, TGenreVolume::Fixe},
      {"mqueue", "/dev/mqueue", true, TGenreVolume::Fixe},
      {"proc", "/proc", true, TGenreVolume::Fixe},
      {"tmpfs", "/sys/fs/cgroup", true, TGenreVolume::Memoire},
      {"fusectl", "/sys/fs/fuse/connections", true, TGenreVolume::Fixe},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(VolumeSansFichiers(c.type, QString::fromUtf8(c.point)), c.sansFichiers) << c.point;
    if (!c.sansFichiers) {
      EXPECT_EQ(GenreSelonSysteme(c.type, false), c.genre) << c.point;
    }
  }
}
