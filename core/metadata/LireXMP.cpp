#include "metadata/LireXMP.h"

#include <array>
#include <exception>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <expat.h>

#include "metadata/LireIPTC.h"

namespace {

// Names as the parser gives them with namespaces on: the namespace, one blank, the local name.
constexpr char kSeparateur = ' ';
#define KOLVO_DC "http://purl.org/dc/elements/1.1/ "
#define KOLVO_PS "http://ns.adobe.com/photoshop/1.0/ "
#define KOLVO_RDF "http://www.w3.org/1999/02/22-rdf-syntax-ns# "
constexpr std::string_view kDescription = KOLVO_RDF "Description";
constexpr std::string_view kLi = KOLVO_RDF "li";
constexpr std::string_view kLangue = "http://www.w3.org/XML/1998/namespace lang";
constexpr std::string_view kParDefaut = "x-default";

enum class Forme { kSimple, kAlternatives, kListe };

// The IPTC Core properties of the 14 items, with the dataset whose rules they follow.
struct Propriete {
  std::string_view nom;
  std::uint8_t dataset;
  Forme forme;
};
constexpr std::array<Propriete, 14> kProprietes = {{
    {KOLVO_PS "Headline", 105, Forme::kSimple},
    {KOLVO_DC "description", 120, Forme::kAlternatives},
    {KOLVO_DC "rights", 116, Forme::kAlternatives},
    {KOLVO_PS "CaptionWriter", 122, Forme::kSimple},
    {KOLVO_DC "subject", 25, Forme::kListe},
    {KOLVO_PS "Category", 15, Forme::kSimple},
    {KOLVO_PS "SupplementalCategories", 20, Forme::kListe},
    {KOLVO_PS "Credit", 110, Forme::kSimple},
    {KOLVO_PS "Source", 115, Forme::kSimple},
    {KOLVO_DC "title", 5, Forme::kAlternatives},
    {KOLVO_PS "DateCreated", 55, Forme::kSimple},
    {KOLVO_PS "City", 90, Forme::kSimple},
    {KOLVO_PS "State", 95, Forme::kSimple},
    {KOLVO_PS "Country", 101, Forme::kSimple},
}};
#undef KOLVO_DC
#undef KOLVO_PS
#undef KOLVO_RDF
constexpr std::uint8_t kDataSetDate = 55;

// Deeper than any packet that a writer makes; a deeper one is given up.
constexpr std::size_t kProfondeurMax = 256;
// The parser is fed by pieces so that the packet's size never needs an int.
constexpr std::size_t kTailleMorceau = 1 << 20;

const Propriete* ProprieteDeNom(std::string_view nom) {
  for (const Propriete& p : kProprietes) {
    if (p.nom == nom) return &p;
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

struct Valeur {
  std::string langue;
  std::string texte;
};

class LectureXMP {
 public:
  explicit LectureXMP(XML_Parser parser) : FParser(parser) {}

  void Debut(std::string_view nom, const XML_Char** attributs);
  void Fin();
  void Texte(std::string_view texte) {
    if (FEnLi) {
      FLis.back().texte += texte;
    } else if (FPropriete != nullptr && FProfondeur == FProfondeurPropriete) {
      FTexteDirect += texte;
    }
  }
  void Refuser() {
    FRefuse = true;
    XML_StopParser(FParser, XML_FALSE);
  }
  bool Refuse() const { return FRefuse; }
  // The properties met, as datasets, in the order of the packet.
  const std::vector<std::pair<std::uint8_t, std::string>>& Lues() const { return FLues; }

 private:
  void Retenir(const Propriete& p, std::string texte) {
    if (p.dataset == kDataSetDate) texte = DateDataSet(texte);
    FLues.emplace_back(p.dataset, std::move(texte));
  }
  void TerminerPropriete();

  XML_Parser FParser;
  bool FRefuse = false;
  std::size_t FProfondeur = 0;
  // whether each open element is an rdf:Description, whose children are the properties
  std::vector<bool> FDescriptions;
  const Propriete* FPropriete = nullptr;
  std::size_t FProfondeurPropriete = 0;
  std::string FTexteDirect;
  std::vector<Valeur> FLis;
  bool FEnLi = false;
  std::vector<std::pair<std::uint8_t, std::string>> FLues;
};

void LectureXMP::Debut(std::string_view nom, const XML_Char** attributs) {
  if (FProfondeur >= kProfondeurMax) {
    Refuser();
    return;
  }
  const bool parentDescription = !FDescriptions.empty() && FDescriptions.back();
  ++FProfondeur;
  const bool description = nom == kDescription;
  FDescriptions.push_back(description);
  if (description) {
    // the simple properties may be written as the description's attributes
    for (const XML_Char** a = attributs; a[0] != nullptr; a += 2) {
      const Propriete* p = ProprieteDeNom(a[0]);
      if (p != nullptr && p->forme == Forme::kSimple) Retenir(*p, a[1]);
    }
    return;
  }
  if (FPropriete == nullptr) {
    if (parentDescription && (FPropriete = ProprieteDeNom(nom)) != nullptr) {
      FProfondeurPropriete = FProfondeur;
      FTexteDirect.clear();
      FLis.clear();
    }
    return;
  }
  // an item of the property's container; a structure inside it is not read
  if (nom == kLi && !FEnLi && FProfondeur == FProfondeurPropriete + 2) {
    Valeur v;
    for (const XML_Char** a = attributs; a[0] != nullptr; a += 2) {
      if (kLangue == a[0]) v.langue = a[1];
    }
    FLis.push_back(std::move(v));
    FEnLi = true;
  }
}

void LectureXMP::Fin() {
  if (FEnLi && FProfondeur == FProfondeurPropriete + 2) FEnLi = false;
  if (FPropriete != nullptr && FProfondeur == FProfondeurPropriete) TerminerPropriete();
  if (!FDescriptions.empty()) FDescriptions.pop_back();
  if (FProfondeur > 0) --FProfondeur;
}

void LectureXMP::TerminerPropriete() {
  const Propriete& p = *FPropriete;
  FPropriete = nullptr;
  if (FLis.empty()) {
    Retenir(p, std::move(FTexteDirect));
    return;
  }
  if (p.forme == Forme::kListe) {
    for (Valeur& v : FLis) Retenir(p, std::move(v.texte));
    return;
  }
  // one value of the alternatives: the default language, or else the first
  const Valeur* choisie = &FLis.front();
  for (const Valeur& v : FLis) {
    if (v.langue == kParDefaut) {
      choisie = &v;
      break;
    }
  }
  Retenir(p, choisie->texte);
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
  XML_Parser p = XML_ParserCreateNS("UTF-8", kSeparateur);
  ~Parser() {
    if (p != nullptr) XML_ParserFree(p);
  }
  Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
};

}  // namespace

bool LireXMP(std::string_view paquet, TEnrImage& enr) {
  // writers pad packets with zero bytes, which XML does not allow
  paquet = paquet.substr(0, paquet.find('\0'));
  Parser parser;
  if (parser.p == nullptr) return false;
  LectureXMP lecture(parser.p);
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
  if (!bienForme || lecture.Refuse()) return false;
  for (const auto& [dataset, texte] : lecture.Lues()) StockerDataSet(dataset, texte, enr);
  return !lecture.Lues().empty();
}
