// Writes a camera-like tree for measuring kolvo-report: 10,000 JPEG files of 130 to 230 KB
// whose EXIF data carry a maker note and a thumbnail, half of them with IPTC data, spread
// over 50 camera folders, and 320 raw files (CR2, NEF, TIF). Written byte by byte, the
// same tree at every run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Builds every file in memory from its number alone, then writes it out in one go. main numbers
// the images and calls Jpeg or Brut, which seed a Hasard with the number and pass it by reference
// down to Tiff and IfdExif. These collect entries in Ifd objects, which serialise themselves into
// an Octets buffer; offsets not yet known are written as 0 and patched once the buffer has grown
// to the place they point to. The generator is the shared state: adding, removing or moving one
// draw changes the bytes drawn after it in that file.
constexpr int kNbDossiersJpeg = 50;
constexpr int kJpegParDossier = 200;
constexpr int kNbCR2 = 120;
constexpr int kNbNEF = 100;
constexpr int kNbTIF = 100;

// The field type codes of the TIFF format, written as they are into each entry, hence the 16-bit
// base type.
enum TypeTiff : std::uint16_t { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRationnel = 5, kIndefini = 7 };

// xorshift: fast and the same everywhere, so that the tree is the same at every run.
class Hasard {
public:
  // The + 1 gives seed 0 the state 1: from a state of 0, the shifts and XORs of Suivant would
  // return 0 for ever.
  explicit Hasard(std::uint64_t graine) : FEtat(graine * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint64_t Suivant() {
    FEtat ^= FEtat << 13;
    FEtat ^= FEtat >> 7;
    FEtat ^= FEtat << 17;
    return FEtat;
  }
  // Both bounds are included, and haut must not be below bas: Entre(0, 4) takes the draw modulo 5
  // and gives 0 to 4.
  int Entre(int bas, int haut) {
    return bas + static_cast<int>(Suivant() % static_cast<std::uint64_t>(haut - bas + 1));
  }
  // Appends n bytes after what v already holds, at the cost of one draw per byte.
  void Remplir(std::vector<std::uint8_t>& v, std::size_t n) {
    const std::size_t debut = v.size();
    v.resize(debut + n);
    for (std::size_t i = debut; i < v.size(); ++i) {
      // entropy-coded data holds no 0xFF that is not stuffed; keep it simple: none at all
      v[i] = static_cast<std::uint8_t>(Suivant() % 255);
    }
  }

private:
  std::uint64_t FEtat;
};

class Octets {
public:
  // Big-endian (Motorola) by default, the order that JPEG segments and IPTC data need; only the
  // TIFF parts choose theirs.
  explicit Octets(bool motorola = true) : FMotorola(motorola) {}
  Octets& U8(std::uint8_t o) {
    v.push_back(o);
    return *this;
  }
  Octets& U16(std::uint16_t n) {
    return FMotorola ? U8(static_cast<std::uint8_t>(n >> 8)).U8(static_cast<std::uint8_t>(n))
                     : U8(static_cast<std::uint8_t>(n)).U8(static_cast<std::uint8_t>(n >> 8));
  }
  // Both halves go through U16, so one flag settles the whole order: 0x12345678 gives 12 34 56 78
  // for Motorola, 78 56 34 12 otherwise.
  Octets& U32(std::uint32_t n) {
    return FMotorola ? U16(static_cast<std::uint16_t>(n >> 16)).U16(static_cast<std::uint16_t>(n))
                     : U16(static_cast<std::uint16_t>(n)).U16(static_cast<std::uint16_t>(n >> 16));
  }
  Octets& Texte(std::string_view t) {
    for (const char c : t) v.push_back(static_cast<std::uint8_t>(c));
    return *this;
  }
  Octets& Ajouter(const std::vector<std::uint8_t>& autre) {
    v.insert(v.end(), autre.begin(), autre.end());
    return *this;
  }
  // Overwrites four bytes already written, in the buffer's own byte order, without moving
  // anything; pos + 4 must not exceed the size.
  void Poser32(std::size_t pos, std::uint32_t n) {
    Octets o(FMotorola);
    o.U32(n);
    for (int i = 0; i < 4; ++i) v[pos + static_cast<std::size_t>(i)] = o.v[static_cast<std::size_t>(i)];
  }
  std::vector<std::uint8_t> v;

private:
  bool FMotorola;
};

// One IFD: entries whose values longer than four bytes go to a data area after it.
struct Entree {
  std::uint16_t tag;
  std::uint16_t type;
  // Counts values of the type, not bytes: a rational counts as 1 although it takes 8 bytes.
  std::uint32_t nombre;
  std::vector<std::uint8_t> valeur;  // in the file's byte order
};

class Ifd {
public:
  explicit Ifd(bool motorola) : FMotorola(motorola) {}
  void Ascii(std::uint16_t tag, std::string_view texte) {
    std::vector<std::uint8_t> v(texte.begin(), texte.end());
    // The terminating zero belongs to the value and to its count: "Canon" is stored with a count
    // of 6.
    v.push_back(0);
    FEntrees.push_back({tag, kAscii, static_cast<std::uint32_t>(v.size()), v});
  }
  void Short(std::uint16_t tag, std::uint16_t n) {
    Octets o(FMotorola);
    // A short sits at the start of the four-byte value field in either byte order, so the padding
    // comes after it: 6 gives 00 06 00 00 or 06 00 00 00.
    o.U16(n).U16(0);
    FEntrees.push_back({tag, kShort, 1, o.v});
  }
  void Long(std::uint16_t tag, std::uint32_t n) {
    Octets o(FMotorola);
    o.U32(n);
    FEntrees.push_back({tag, kLong, 1, o.v});
  }
  void Rationnel(std::uint16_t tag, std::uint32_t num, std::uint32_t den) {
    Octets o(FMotorola);
    o.U32(num).U32(den);
    FEntrees.push_back({tag, kRationnel, 1, o.v});
  }
  void Indefini(std::uint16_t tag, std::vector<std::uint8_t> v) {
    FEntrees.push_back({tag, kIndefini, static_cast<std::uint32_t>(v.size()), std::move(v)});
  }
  // Writes the IFD at the end of tiff (offsets count from tiff's start); returns the
  // position of the next-IFD field, and of each entry's value field by tag in positions.
  std::size_t Ecrire(Octets& tiff, std::vector<std::pair<std::uint16_t, std::size_t>>& positions) const {
    const std::size_t debut = tiff.v.size();
    // Entry count (2 bytes), 12 bytes per entry, next-IFD offset (4 bytes). The nine entries of
    // IFD0 take 114 bytes, so with the IFD at 8 its data area starts at 122.
    const std::size_t taille = 2 + FEntrees.size() * 12 + 4;
    std::size_t donnees = debut + taille;
    tiff.U16(static_cast<std::uint16_t>(FEntrees.size()));
    std::vector<const Entree*> horsLigne;
    // Entries go out in the order they were added. TIFF wants ascending tags, so callers must add
    // them that way.
    for (const Entree& e : FEntrees) {
      tiff.U16(e.tag).U16(e.type).U32(e.nombre);
      positions.emplace_back(e.tag, tiff.v.size());
      if (e.valeur.size() <= 4) {
        std::vector<std::uint8_t> v = e.valeur;
        v.resize(4, 0);
        tiff.Ajouter(v);
      } else {
        tiff.U32(static_cast<std::uint32_t>(donnees));
        // Must advance exactly as the loop below writes, padding byte included, or later offsets
        // point to the wrong place. A 23-byte model name takes 24, which also keeps values and the
        // next IFD on even offsets.
        donnees += e.valeur.size() + (e.valeur.size() & 1);
        horsLigne.push_back(&e);
      }
    }
    const std::size_t suivant = tiff.v.size();
    // 0 ends the chain of IFDs; a caller with another IFD to link patches this field through the
    // returned position.
    tiff.U32(0);
    for (const Entree* e : horsLigne) {
      tiff.Ajouter(e->valeur);
      if (e->valeur.size() & 1) tiff.U8(0);
    }
    return suivant;
  }

private:
  bool FMotorola;
  std::vector<Entree> FEntrees;
};

// Gives the first match. 0 stands for an absent tag, as the TIFF header occupies that position;
// callers ask only for tags they have just written.
std::size_t PositionDe(const std::vector<std::pair<std::uint16_t, std::size_t>>& positions, std::uint16_t tag) {
  for (const auto& [t, p] : positions) {
    if (t == tag) return p;
  }
  return 0;
}

std::string Deux(int n) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", n);
  return t;
}

// The EXIF sub-IFD of a shot, as cameras write it.
Ifd IfdExif(bool motorola, Hasard& h, const std::string& date) {
  static constexpr std::uint32_t kVitesses[] = {30, 60, 125, 250, 500, 1000};
  static constexpr std::uint32_t kDiaphragmes[] = {28, 35, 40, 56, 80, 110};
  Ifd exif(motorola);
  exif.Rationnel(0x829A, 1, kVitesses[h.Suivant() % 6]);
  exif.Rationnel(0x829D, kDiaphragmes[h.Suivant() % 6], 10);
  exif.Short(0x8822, static_cast<std::uint16_t>(h.Entre(0, 8)));
  // Doubles from 100: the draws 0 to 4 give 100, 200, 400, 800 and 1600.
  exif.Short(0x8827, static_cast<std::uint16_t>(100 << h.Entre(0, 4)));
  exif.Ascii(0x9003, date);
  exif.Ascii(0x9004, date);
  exif.Short(0x9207, static_cast<std::uint16_t>(h.Entre(0, 6)));
  exif.Short(0x9208, static_cast<std::uint16_t>(h.Entre(0, 24)));
  exif.Short(0x9209, static_cast<std::uint16_t>(h.Entre(0, 1) ? 0x19 : 0x10));
  exif.Rationnel(0x920A, static_cast<std::uint32_t>(h.Entre(180, 2000)), 10);
  std::vector<std::uint8_t> note;
  // The note has a generator of its own, seeded by one draw, so h advances by two draws here
  // whatever the length of the note.
  Hasard(h.Suivant()).Remplir(note, static_cast<std::size_t>(h.Entre(3000, 9000)));
  exif.Indefini(0x927C, std::move(note));
  // An EXIF user comment starts with an eight-byte character code; the resize then adds 256 spaces
  // of text.
  std::vector<std::uint8_t> commentaire = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
  commentaire.resize(264, ' ');
  exif.Indefini(0x9286, std::move(commentaire));
  exif.Short(0xA403, static_cast<std::uint16_t>(h.Entre(0, 1)));
  exif.Short(0xA405, static_cast<std::uint16_t>(h.Entre(24, 300)));
  return exif;
}

// A TIFF structure: IFD0 with the camera, the EXIF sub-IFD, and for JPEG files IFD1 with a
// thumbnail. entete: the bytes between the header and IFD0 (a CR2 signature).
Octets Tiff(bool motorola, Hasard& h, std::string_view marque, std::string_view modele, int numero, bool vignette,
            std::string_view entete = {}) {
  // Derived from the number, without a draw. Days stop at 28 so that they exist in every month:
  // number 100 gives 2004:05:17 04:40:40.
  const std::string date = "2004:" + Deux(1 + numero % 12) + ":" + Deux(1 + numero % 28) + " " + Deux(numero % 24) +
                           ":" + Deux(numero % 60) + ":" + Deux((numero * 7) % 60);
  Octets tiff(motorola);
  // The offset of IFD0 skips the 8-byte header and entete: 8 without a signature, 16 with the
  // eight bytes of a CR2.
  tiff.Texte(motorola ? "MM" : "II").U16(42).U32(static_cast<std::uint32_t>(8 + entete.size())).Texte(entete);

  Ifd ifd0(motorola);
  ifd0.Ascii(0x010F, marque);
  ifd0.Ascii(0x0110, modele);
  ifd0.Short(0x0112, static_cast<std::uint16_t>(h.Entre(0, 3) == 0 ? 6 : 1));
  ifd0.Rationnel(0x011A, 72, 1);
  ifd0.Rationnel(0x011B, 72, 1);
  ifd0.Short(0x0128, 2);
  ifd0.Ascii(0x0131, "Firmware Version 1.1.1");
  ifd0.Ascii(0x0132, date);
  // Placeholder for the offset of the EXIF sub-IFD, patched below.
  ifd0.Long(0x8769, 0);
  std::vector<std::pair<std::uint16_t, std::size_t>> positions;
  const std::size_t suivant0 = ifd0.Ecrire(tiff, positions);

  // The end of the buffer is where the sub-IFD is about to start, so the patch must come before
  // the next Ecrire. The lookup also precedes the sub-IFD's own tags being added to positions.
  tiff.Poser32(PositionDe(positions, 0x8769), static_cast<std::uint32_t>(tiff.v.size()));
  IfdExif(motorola, h, date).Ecrire(tiff, positions);

  if (vignette) {
    // Links IFD1 after IFD0. Without a thumbnail the field stays 0 and IFD0 is the last of the
    // chain.
    tiff.Poser32(suivant0, static_cast<std::uint32_t>(tiff.v.size()));
    std::vector<std::uint8_t> image = {0xFF, 0xD8};
    h.Remplir(image, static_cast<std::size_t>(h.Entre(6000, 14000)));
    image.push_back(0xFF);
    image.push_back(0xD9);
    Ifd ifd1(motorola);
    ifd1.Short(0x0103, 6);
    ifd1.Long(0x0201, 0);
    ifd1.Long(0x0202, static_cast<std::uint32_t>(image.size()));
    std::vector<std::pair<std::uint16_t, std::size_t>> p1;
    ifd1.Ecrire(tiff, p1);
    // The image goes straight after IFD1, and its offset is known only once IFD1 is written.
    tiff.Poser32(PositionDe(p1, 0x0201), static_cast<std::uint32_t>(tiff.v.size()));
    tiff.Ajouter(image);
  }
  return tiff;
}

void Segment(Octets& jpeg, std::uint8_t code, const std::vector<std::uint8_t>& charge) {
  // The length counts its own two bytes but not the marker: a charge of 65 bytes is announced as
  // 67. It has 16 bits, so a charge must not exceed 65533 bytes.
  jpeg.U8(0xFF).U8(code).U16(static_cast<std::uint16_t>(charge.size() + 2)).Ajouter(charge);
}

std::vector<std::uint8_t> Iptc(int numero) {
  Octets d;
  // One IPTC dataset: tag marker, record 2, dataset number, big-endian length in bytes, then the
  // text.
  const auto dataset = [&d](std::uint8_t n, std::string_view texte) {
    d.U8(0x1C).U8(2).U8(n).U16(static_cast<std::uint16_t>(texte.size())).Texte(texte);
  };
  // The explicit length is needed because the value starts with a zero byte, which would end a
  // plain C string.
  dataset(0, std::string_view("\0\4", 2));
  dataset(5, "Sortie " + std::to_string(numero / 100));
  dataset(15, "VOY");
  // Dataset 25 holds one keyword, so it is repeated for each.
  for (const char* mot : {"mer", "port", "bateaux", "été"}) dataset(25, mot);
  dataset(55, "2004" + Deux(1 + numero % 12) + Deux(1 + numero % 28));
  dataset(80, "Photographe");
  dataset(90, "Concarneau");
  dataset(95, "Bretagne");
  dataset(101, "France");
  dataset(105, "Le port au matin");
  dataset(110, "Kolvo");
  dataset(116, "(c) 2004");
  dataset(120, "Les bateaux rentrent au port, vus depuis la jetée, numéro " + std::to_string(numero));
  Octets ps;
  // The Photoshop resource block that carries IPTC in a JPEG: signature, type, resource number,
  // then an empty name padded to two bytes.
  ps.Texte(std::string_view("Photoshop 3.0\0", 14)).Texte("8BIM").U16(0x0404).U16(0);
  ps.U32(static_cast<std::uint32_t>(d.v.size())).Ajouter(d.v);
  // Resource data are padded to an even length; the size written above leaves the padding out.
  if (d.v.size() & 1) ps.U8(0);
  return ps.v;
}

std::vector<std::uint8_t> Jpeg(int numero, bool canon) {
  Hasard h(static_cast<std::uint64_t>(numero) + 1);
  Octets app1;
  // TIFF offsets count from after these six bytes, which is why Tiff fills a buffer of its own
  // before it is appended here.
  app1.Texte(std::string_view("Exif\0\0", 6));
  app1.Ajouter(Tiff(!canon, h, canon ? "Canon" : "NIKON CORPORATION", canon ? "Canon EOS 300D DIGITAL" : "NIKON D70",
                    numero, true)
                   .v);
  Octets jpeg;
  jpeg.U8(0xFF).U8(0xD8);
  Segment(jpeg, 0xE1, app1.v);
  // IPTC on half of the files, both makes alike
  if ((numero / 2) % 2 == 0) Segment(jpeg, 0xED, Iptc(numero));
  std::vector<std::uint8_t> table(65, 1);
  Segment(jpeg, 0xDB, table);
  // The frame header: 8 bits per sample, 3008 lines (0x0BC0) of 4032 samples (0x0FC0), three
  // components.
  Segment(jpeg, 0xC0, {8, 0x0B, 0xC0, 0x0F, 0xC0, 3, 1, 0x21, 0, 2, 0x11, 1, 3, 0x11, 1});
  std::vector<std::uint8_t> huffman(28, 0);
  Segment(jpeg, 0xC4, huffman);
  Segment(jpeg, 0xDA, {3, 1, 0, 2, 0x11, 3, 0x11, 0, 0x3F, 0});
  // The size of the whole file, headers and end marker included: a draw of 150 gives exactly
  // 153,600 bytes. The test below keeps the unsigned subtraction from wrapping.
  const std::size_t taille = static_cast<std::size_t>(h.Entre(130, 230)) * 1024;
  if (jpeg.v.size() + 2 < taille) h.Remplir(jpeg.v, taille - jpeg.v.size() - 2);
  jpeg.U8(0xFF).U8(0xD9);
  return jpeg.v;
}

std::vector<std::uint8_t> Brut(int numero, std::string_view genre) {
  // The offset keeps these seeds apart from those of the JPEG files, 1 to 10,000. Raw files of the
  // same number share a seed whatever their genre, and so draw the same values.
  Hasard h(static_cast<std::uint64_t>(numero) + 1000003);
  Octets fichier;
  if (genre == "CR2") {
    fichier = Tiff(false, h, "Canon", "Canon EOS 350D DIGITAL", numero, false, std::string_view("CR\2\0\0\0\0\0", 8));
  } else if (genre == "NEF") {
    fichier = Tiff(true, h, "NIKON CORPORATION", "NIKON D70", numero, false);
  } else {
    fichier = Tiff(false, h, "Scanner", "Film Scanner 4000", numero, false);
  }
  // Added after the metadata, not a total as in Jpeg; no IFD entry points to these bytes.
  h.Remplir(fichier.v, static_cast<std::size_t>(h.Entre(900, 1400)) * 1024);
  return fichier.v;
}

bool Ecrire(const std::filesystem::path& chemin, const std::vector<std::uint8_t>& octets) {
  std::ofstream f(chemin, std::ios::binary);
  f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  // A failed open leaves the stream in error and the write does nothing, so this one test covers
  // both. The folder must already exist.
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path racine = argv[1];
  int numero = 0;
  for (int d = 0; d < kNbDossiersJpeg; ++d) {
    const bool canon = d % 2 == 0;
    const std::filesystem::path dossier = racine / "DCIM" / (std::to_string(100 + d) + (canon ? "CANON" : "NCD70"));
    // Accepts a folder that is already there, so a second run into the same root rewrites the same
    // files.
    std::filesystem::create_directories(dossier);
    // numero is not reset between folders: folder 101NCD70 holds 200 to 399, and each image keeps
    // a seed and a name of its own.
    for (int i = 0; i < kJpegParDossier; ++i, ++numero) {
      // Adding 10000 and dropping the first digit pads to four digits: 37 gives 10037, then 0037.
      // This holds up to 9999, the last number here.
      const std::string nom = (canon ? "IMG_" : "DSC_") + std::to_string(10000 + numero).substr(1) + ".JPG";
      if (!Ecrire(dossier / nom, Jpeg(numero, canon))) return 1;
    }
  }
  const struct {
    const char* genre;
    int nombre;
  } bruts[] = {{"CR2", kNbCR2}, {"NEF", kNbNEF}, {"TIF", kNbTIF}};
  for (const auto& b : bruts) {
    const std::filesystem::path dossier = racine / "RAW" / b.genre;
    std::filesystem::create_directories(dossier);
    for (int i = 0; i < b.nombre; ++i) {
      // Each genre restarts at 0, in a folder of its own: the CR2 files run from RAW_1000 to
      // RAW_1119. A failed write stops the run with status 1 and leaves the files already written.
      if (!Ecrire(dossier / ("RAW_" + std::to_string(1000 + i) + "." + b.genre), Brut(i, b.genre))) return 1;
    }
  }
  return 0;
}
