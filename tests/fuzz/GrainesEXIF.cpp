// Seeds of the EXIF targets: the same TIFF data as raw-file heads and inside JPEG files.

#include <string>

#include "Graines.h"
#include "Tiff.h"

namespace {

using namespace tiff;

Tiff AvecNoteNikon(bool motorola) {
  Tiff t(motorola);
  t.Ascii(kTagModel, "E990");
  // The note gets the opposite byte order to the file around it, so reading it with the file's
  // order gives wrong values.
  t.SousIFDExif()
      .NonDefini(kTagMakerNote,
                 NoteNikon(!motorola).Entree(kTagNikonVersion, kUndefined, 4, 0x3032, 0x3130).ISO(400).Construire())
      .Court(kTagWhiteBalance, 1)
      .Court(kTagLightSource, 9);
  return t;
}

Tiff AvecCommentaireUnicode(bool motorola) {
  Tiff t(motorola);
  // Three shorts take six bytes, more than the four an IFD entry holds in place, so the values lie
  // at an offset.
  t.Charge(kTagOrientation, kShort, 3, Octets().U16(8, motorola).U16(1, motorola).U16(1, motorola));
  // The emoji lies beyond U+FFFF and takes two UTF-16 units; the spaces at both ends give trimming
  // something to do.
  t.SousIFDExif().NonDefini(kTagUserComment, CommentaireUnicode(u" Été \U0001F600 ", motorola));
  return t;
}

}  // namespace

void EcrireGrainesEXIF(const std::filesystem::path& dossier) {
  const struct {
    const char* nom;
    Tiff tiff;
  } exemples[] = {
      {"complet_mm", ExempleComplet(kMotorola)},
      {"complet_ii", ExempleComplet(kIntel)},
      {"nikon_mm", AvecNoteNikon(kMotorola)},
      {"nikon_ii", AvecNoteNikon(kIntel)},
      {"unicode_mm", AvecCommentaireUnicode(kMotorola)},
      {"unicode_ii", AvecCommentaireUnicode(kIntel)},
  };
  // Placed ahead of the EXIF segment, so that the search for APP1 has to step over another segment
  // first.
  const Octets app0 = SegmentJpeg(0xE0, Octets().Texte("JFIF").Zeros(10));
  for (const auto& e : exemples) {
    const Octets tiff = e.tiff.Construire();
    EcrireGraine(dossier / "fuzz_exif_tiff", e.nom, tiff);
    EcrireGraine(dossier / "fuzz_exif_jpeg", e.nom, Jpeg({app0, SegmentExif(tiff)}));
    // The added extension is what picks the format; the bytes are the same as in the seeds of the
    // two EXIF targets.
    EcrireGraineFormat(dossier, std::string(e.nom) + ".tif", tiff);
    EcrireGraineFormat(dossier, std::string(e.nom) + ".jpg", Jpeg({app0, SegmentExif(tiff)}));
  }
}
