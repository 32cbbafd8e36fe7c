#include "metadata/LireXMP.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <expat.h>

#include "metadata/EXIFDuXMP.h"
#include "metadata/LireIPTC.h"
#include "metadata/Texte.h"

namespace {

// Names as the parser gives them with namespaces on: the namespace, one blank, the local name,
// which holds no blank.
constexpr char kSeparateur = ' ';
#define KOLVO_RDF_NS "http://www.w3.org/1999/02/22-rdf-syntax-ns# "
constexpr std::string_view kDescription = KOLVO_RDF_NS "Description";
constexpr std::string_view kLi = KOLVO_RDF_NS "li";
constexpr std::string_view kLangue = "http://www.w3.org/XML/1998/namespace lang";
constexpr std::string_view kParDefaut = "x-default";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kPhotoshop = "http://ns.adobe.com/photoshop/1.0/";
constexpr std::string_view kTiff = "http://ns.adobe.com/tiff/1.0/";
constexpr std::string_view kExif = "http://ns.adobe.com/exif/1.0/";
constexpr std::string_view kTypeAnalyse = KOLVO_RDF_NS "parseType";
constexpr std::string_view kRessource = "Resource";
#undef KOLVO_RDF_NS

// A property read: the IPTC Core property of an item, read by the rules of the item's
// dataset, or the XMP form of an EXIF tag, whose text is kept for the EXIF rules.
struct Propriete {
  std::string_view espace;
  std::string_view nom;
  EFormeXMP forme;
  int item;  // for an EXIF tag, its EValeurXMP
  bool exif;
};

constexpr std::string_view EspaceDe(EEspaceXMP espace) {
  return espace == EEspaceXMP::kDublinCore ? kDublinCore : espace == EEspaceXMP::kPhotoshop ? kPhotoshop : "";
}

constexpr std::size_t kNbProprietesIPTC = [] {
  std::size_t n = 0;
  for (const TDescriptionItem& d : kCatalogueItems) n += d.xmp.nom.empty() ? 0 : 1;
  return n;
}();

constexpr auto kProprietesEXIF = [] {
  using enum EValeurXMP;
  using enum EFormeXMP;
  const auto exif = [](std::string_view espace, std::string_view nom, EFormeXMP forme, EValeurXMP valeur) {
    return Propriete{espace, nom, forme, static_cast<int>(valeur), true};
  };
  return std::to_array<Propriete>({
      exif(kTiff, "Model", kSimple, kModele),
      exif(kExif, "DateTimeOriginal", kSimple, kDate),
      exif(kExif, "FNumber", kSimple, kDiaphragme),
      exif(kExif, "ExposureTime", kSimple, kVitesse),
      exif(kExif, "ISOSpeedRatings", kListe, kISO),
      // a field of the exif:Flash structure
      exif(kExif, "Fired", kSimple, kFlashDeclenche),
      exif(kExif, "FocalLength", kSimple, kFocale),
      exif(kExif, "FocalLengthIn35mmFilm", kSimple, kFocale35),
      exif(kTiff, "Orientation", kSimple, kOrientation),
      exif(kExif, "ExposureProgram", kSimple, kModeExposition),
      exif(kExif, "MeteringMode", kSimple, kModeMesure),
      exif(kExif, "WhiteBalance", kSimple, kBalanceBlancs),
      exif(kExif, "LightSource", kSimple, kSourceLumiere),
      exif(kExif, "UserComment", kAlternatives, kCommentaire),
  });
}();
static_assert(kProprietesEXIF.size() == kNbValeursXMP);

constexpr auto kProprietes = [] {
  std::array<Propriete, kNbProprietesIPTC + kProprietesEXIF.size()> proprietes{};
  std::size_t n = 0;
  for (int i = 0; i < kNbItems; ++i) {
    const TXMPItem& xmp = DescriptionItem(i).xmp;
    if (!xmp.nom.empty()) proprietes[n++] = {EspaceDe(xmp.espace), xmp.nom, xmp.forme, i, false};
  }
  for (const Propriete& p : kProprietesEXIF) proprietes[n++] = p;
  return proprietes;
}();

// Deeper than any packet that a writer makes; a deeper one is given up.
constexpr std::size_t kProfondeurMax = 256;
// The parser is fed by pieces so that the packet's size never needs an int.
constexpr std::size_t kTailleMorceau = 1 << 20;

// What a reading looks for: the IPTC items, the EXIF values, or both.
struct Recherche {
  bool iptc = false;
  ValeursEXIFDuXMP* exif = nullptr;
};

const Propriete* ProprieteDeNom(std::string_view nom, const Recherche& recherche) {
  const std::size_t blanc = nom.rfind(kSeparateur);
  if (blanc == std::string_view::npos) return nullptr;
  const std::string_view espace = nom.substr(0, blanc);
  const std::string_view local = nom.substr(blanc + 1);
  for (const Propriete& p : kProprietes) {
    if (p.espace == espace && p.nom == local)
      return (p.exif ? recherche.exif != nullptr : recherche.iptc) ? &p : nullptr;
  }
  return nullptr;
}

// An XMP date (YYYY-MM-DD, possibly with a time) in the dataset's form CCYYMMDD.
std::string DateDataSet(std::string_view date) {
  date = date.substr(0, date.find('T'));
  std::string chiffres;
  for (const char c : date) {
    if (c != '-') chiffres.push_back(c);
  }
  return chiffres;
}

// A text of the packet, kept to its first kTailleTexteMax bytes as the other readers keep
// theirs; the parser gives it by pieces, in UTF-8.
class TexteBorne {
public:
  void Ajouter(std::string_view morceau) {
    if (FCoupe) return;
    const std::size_t place = kTailleTexteMax - FOctets.size();
    if (morceau.size() <= place) {
      FOctets += morceau;
      return;
    }
    FOctets += morceau.substr(0, place);
    FOctets.resize(SansCaractereCoupe(FOctets).size());
    FCoupe = true;
  }
  void Vider() {
    FOctets.clear();
    FCoupe = false;
  }
  const std::string& Octets() const { return FOctets; }

private:
  std::string FOctets;
  bool FCoupe = false;
};

class LectureXMP {
public:
  // The properties are stored into enr as they are met, in the order of the packet.
  LectureXMP(XML_Parser parser, TEnrImage& enr, Recherche recherche)
      : FParser(parser), FEnr(enr), FRecherche(recherche) {}

  void Debut(std::string_view nom, const XML_Char** attributs);
  void Fin();
  void Texte(std::string_view texte) {
    if (FEnLi) {
      FLi.Ajouter(texte);
    } else if (FPropriete != nullptr && FProfondeur == FProfondeurPropriete) {
      FTexteDirect.Ajouter(texte);
    }
  }
  void Refuser() {
    FRefuse = true;
    XML_StopParser(FParser, XML_FALSE);
  }
  bool Refuse() const { return FRefuse; }
  bool UneLue() const { return FUneLue; }

private:
  void Retenir(const Propriete& p, std::string_view texte) {
    FUneLue = true;
    if (p.exif) {
      // of a list, the first value: the EXIF tag holds one
      std::optional<std::string>& valeur = (*FRecherche.exif)[static_cast<std::size_t>(p.item)];
      if (!valeur || p.forme != EFormeXMP::kListe) valeur = std::string(texte);
      return;
    }
    const TIPTCItem& iptc = DescriptionItem(p.item).iptc;
    StockerDataSet(iptc.dataset, iptc.date ? std::string_view(DateDataSet(texte)) : texte, FEnr);
  }
  void TerminerLi();
  void TerminerPropriete();

  XML_Parser FParser;
  TEnrImage& FEnr;
  const Recherche FRecherche;
  bool FRefuse = false;
  bool FUneLue = false;
  std::size_t FProfondeur = 0;
  // whether each open element is an rdf:Description, whose children are the properties, or
  // a structure written as a resource, whose children are its fields
  enum class EParent : std::uint8_t { kAutre, kDescriptionRDF, kChamps };
  std::vector<EParent> FParents;
  const Propriete* FPropriete = nullptr;
  std::size_t FProfondeurPropriete = 0;
  TexteBorne FTexteDirect;
  // the item of the property's container being read, and whether it is in the default language
  TexteBorne FLi;
  bool FLiParDefaut = false;
  bool FEnLi = false;
  std::size_t FNbLis = 0;
  // of the alternatives, the one kept so far: the first, until one in the default language
  TexteBorne FChoisie;
  bool FChoisieParDefaut = false;
};

void LectureXMP::Debut(std::string_view nom, const XML_Char** attributs) {
  if (FProfondeur >= kProfondeurMax) {
    Refuser();
    return;
  }
  const EParent parent = FParents.empty() ? EParent::kAutre : FParents.back();
  ++FProfondeur;
  const bool description = nom == kDescription;
  bool structure = false;
  for (const XML_Char** a = attributs; a[0] != nullptr && !description; a += 2) {
    structure = structure || (kTypeAnalyse == a[0] && kRessource == a[1]);
  }
  FParents.push_back(description ? EParent::kDescriptionRDF : structure ? EParent::kChamps : EParent::kAutre);
  if (description) {
    // the simple properties may be written as the description's attributes
    for (const XML_Char** a = attributs; a[0] != nullptr; a += 2) {
      const Propriete* p = ProprieteDeNom(a[0], FRecherche);
      if (p != nullptr && p->forme == EFormeXMP::kSimple) {
        TexteBorne valeur;
        valeur.Ajouter(a[1]);
        Retenir(*p, valeur.Octets());
      }
    }
    return;
  }
  if (FPropriete == nullptr) {
    // only the EXIF fields are read from a structure (the flash's)
    const Propriete* p = parent != EParent::kAutre ? ProprieteDeNom(nom, FRecherche) : nullptr;
    if (p != nullptr && (parent == EParent::kDescriptionRDF || p->exif)) {
      FPropriete = p;
      FProfondeurPropriete = FProfondeur;
      FTexteDirect.Vider();
      FNbLis = 0;
      FChoisieParDefaut = false;
    }
    return;
  }
  // an item of the property's container; a structure inside it is not read
  if (nom == kLi && !FEnLi && FProfondeur == FProfondeurPropriete + 2) {
    FLi.Vider();
    FLiParDefaut = false;
    for (const XML_Char** a = attributs; a[0] != nullptr; a += 2) {
      if (kLangue == a[0]) FLiParDefaut = kParDefaut == a[1];
    }
    FEnLi = true;
  }
}

void LectureXMP::Fin() {
  if (FEnLi && FProfondeur == FProfondeurPropriete + 2) TerminerLi();
  if (FPropriete != nullptr && FProfondeur == FProfondeurPropriete) TerminerPropriete();
  if (!FParents.empty()) FParents.pop_back();
  if (FProfondeur > 0) --FProfondeur;
}

// A list keeps each of its items, as they come; of alternatives, the default language's
// item is kept, or else the first.
void LectureXMP::TerminerLi() {
  FEnLi = false;
  ++FNbLis;
  if (FPropriete->forme == EFormeXMP::kListe) {
    Retenir(*FPropriete, FLi.Octets());
  } else if (FNbLis == 1 || (FLiParDefaut && !FChoisieParDefaut)) {
    std::swap(FChoisie, FLi);
    FChoisieParDefaut = FLiParDefaut;
  }
}

void LectureXMP::TerminerPropriete() {
  const Propriete& p = *FPropriete;
  FPropriete = nullptr;
  if (FNbLis == 0) {
    Retenir(p, FTexteDirect.Octets());
  } else if (p.forme != EFormeXMP::kListe) {
    Retenir(p, FChoisie.Octets());
  }
}

LectureXMP& Lecture(void* donnees) { return *static_cast<LectureXMP*>(donnees); }

// No exception may cross the parser, which is C: running out of memory stops the reading.
template <class Action>
void SansException(void* donnees, Action action) {
  try {
    action(Lecture(donnees));
  } catch (const std::exception&) {
    Lecture(donnees).Refuser();
  }
}

void XMLCALL DebutElement(void* donnees, const XML_Char* nom, const XML_Char** attributs) {
  SansException(donnees, [&](LectureXMP& l) { l.Debut(nom, attributs); });
}
void XMLCALL FinElement(void* donnees, const XML_Char* /*nom*/) {
  SansException(donnees, [](LectureXMP& l) { l.Fin(); });
}
void XMLCALL Caracteres(void* donnees, const XML_Char* texte, int longueur) {
  SansException(donnees, [&](LectureXMP& l) { l.Texte(std::string_view(texte, static_cast<std::size_t>(longueur))); });
}
// A document type may declare entities, and external ones: the packet is refused at once.
void XMLCALL DebutDoctype(void* donnees, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Lecture(donnees).Refuser();
}

struct Parser {
  XML_Parser p;
  ~Parser() {
    if (p != nullptr) XML_ParserFree(p);
  }
  explicit Parser(const char* codage) : p(XML_ParserCreateNS(codage, kSeparateur)) {}
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
};

// The encodings of a packet: XMP allows UTF-8, UTF-16 and UTF-32, in either byte order.
struct Codage {
  const char* nom;    // as the parser names it; none for UTF-32, which it does not read
  std::size_t unite;  // the size of a code unit
  bool grosBoutiste;
  std::size_t tailleBOM;  // of the byte-order mark that opens the packet, if any
};
constexpr Codage kUtf8{"UTF-8", 1, true, 0};

// The packet's encoding, told by its byte-order mark, or else by the zero bytes around the
// "<" that opens it ("<?xpacket" or "<x:xmpmeta"); UTF-8 when neither says otherwise.
Codage CodageDe(std::string_view paquet) {
  const auto debute = [paquet](std::string_view octets) { return paquet.starts_with(octets); };
  using namespace std::string_view_literals;
  if (debute("\x00\x00\xFE\xFF"sv)) return {nullptr, 4, true, 4};
  if (debute("\xFF\xFE\x00\x00"sv)) return {nullptr, 4, false, 4};
  if (debute("\xFE\xFF"sv)) return {"UTF-16BE", 2, true, 2};
  if (debute("\xFF\xFE"sv)) return {"UTF-16LE", 2, false, 2};
  if (debute("\x00\x00\x00<"sv)) return {nullptr, 4, true, 0};
  if (debute("<\x00\x00\x00"sv)) return {nullptr, 4, false, 0};
  if (debute("\x00<"sv)) return {"UTF-16BE", 2, true, 0};
  if (debute("<\x00"sv)) return {"UTF-16LE", 2, false, 0};
  return kUtf8;
}

std::uint32_t Unite(std::string_view octets, std::size_t position, const Codage& codage) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < codage.unite; ++i) {
    const std::size_t k = codage.grosBoutiste ? i : codage.unite - 1 - i;
    u = u << 8 | static_cast<std::uint8_t>(octets[position + k]);
  }
  return u;
}

// The packet's code units up to the first zero unit: writers pad packets with zeros, which
// XML does not allow. An odd byte at the end is no unit.
std::string_view AvantUniteNulle(std::string_view paquet, const Codage& codage) {
  if (codage.unite == 1) return paquet.substr(0, paquet.find('\0'));
  std::size_t fin = 0;
  while (fin + codage.unite <= paquet.size() && Unite(paquet, fin, codage) != 0) fin += codage.unite;
  return paquet.substr(0, fin);
}

// UTF-32 in UTF-8 for the parser; nothing when a unit is no character.
std::optional<std::string> Utf32VersUtf8(std::string_view unites, const Codage& codage) {
  std::string texte;
  texte.reserve(unites.size() / 4);
  for (std::size_t i = 0; i < unites.size(); i += codage.unite) {
    const std::uint32_t point = Unite(unites, i, codage);
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    AjouterUtf8(texte, point);
  }
  return texte;
}

}  // namespace

namespace {

// Parses the packet, handing what it meets to a reading that looks for recherche; false when
// the packet is not well-formed or was given up, and then what was met is not to be kept.
bool Analyser(std::string_view paquet, TEnrImage& enr, Recherche recherche, bool& uneLue) {
  uneLue = false;
  const Codage codage = CodageDe(paquet);
  paquet.remove_prefix(codage.tailleBOM);
  paquet = AvantUniteNulle(paquet, codage);
  std::optional<std::string> converti;
  if (codage.nom == nullptr) {
    converti = Utf32VersUtf8(paquet, codage);
    if (!converti) return false;
    paquet = *converti;
  }
  Parser parser(codage.nom != nullptr ? codage.nom : kUtf8.nom);
  if (parser.p == nullptr) return false;
  LectureXMP lecture(parser.p, enr, recherche);
  XML_SetUserData(parser.p, &lecture);
  XML_SetElementHandler(parser.p, DebutElement, FinElement);
  XML_SetCharacterDataHandler(parser.p, Caracteres);
  XML_SetStartDoctypeDeclHandler(parser.p, DebutDoctype);
  XML_SetParamEntityParsing(parser.p, XML_PARAM_ENTITY_PARSING_NEVER);
  bool bienForme = true;
  do {
    const std::string_view morceau = paquet.substr(0, kTailleMorceau);
    paquet.remove_prefix(morceau.size());
    const XML_Bool dernier = paquet.empty() ? XML_TRUE : XML_FALSE;
    if (XML_Parse(parser.p, morceau.data(), static_cast<int>(morceau.size()), dernier) != XML_STATUS_OK)
      bienForme = false;
  } while (bienForme && !paquet.empty());
  uneLue = lecture.UneLue();
  return bienForme && !lecture.Refuse();
}

}  // namespace

bool LireXMP(std::string_view paquet, TEnrImage& enr) {
  bool uneLue = false;
  if (Analyser(paquet, enr, Recherche{true, nullptr}, uneLue)) return uneLue;
  // nothing of a packet given up is kept
  EffacerItemsIPTC(enr);
  return false;
}

bool LireEXIFDuXMP(std::string_view paquet, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  ValeursEXIFDuXMP valeurs;
  bool uneLue = false;
  if (!Analyser(paquet, enr, Recherche{false, &valeurs}, uneLue) || !uneLue) return false;
  EcrireEXIFDuXMP(valeurs, enr, reglages);
  return true;
}
