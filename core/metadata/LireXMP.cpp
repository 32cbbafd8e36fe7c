#include "metadata/LireXMP.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <expat.h>

#include "metadata/LireIPTC.h"
#include "metadata/Texte.h"

namespace {

// Names as the parser gives them with namespaces on: the namespace, one blank, the local name,
// which holds no blank.
constexpr char kSeparateur = ' ';
#define KOLVO_RDF "http://www.w3.org/1999/02/22-rdf-syntax-ns# "
constexpr std::string_view kDescription = KOLVO_RDF "Description";
constexpr std::string_view kLi = KOLVO_RDF "li";
#undef KOLVO_RDF
constexpr std::string_view kLangue = "http://www.w3.org/XML/1998/namespace lang";
constexpr std::string_view kParDefaut = "x-default";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kPhotoshop = "http://ns.adobe.com/photoshop/1.0/";

// The IPTC Core property of an item, read by the rules of the item's dataset.
struct Propriete {
  EEspaceXMP espace;
  std::string_view nom;
  EFormeXMP forme;
  int item;
};

constexpr std::size_t kNbProprietes = [] {
  std::size_t n = 0;
  for (const TDescriptionItem& d : kCatalogueItems) n += d.xmp.nom.empty() ? 0 : 1;
  return n;
}();

constexpr auto kProprietes = [] {
  std::array<Propriete, kNbProprietes> proprietes{};
  std::size_t n = 0;
  for (int i = 0; i < kNbItems; ++i) {
    const TXMPItem& xmp = DescriptionItem(i).xmp;
    if (!xmp.nom.empty()) proprietes[n++] = {xmp.espace, xmp.nom, xmp.forme, i};
  }
  return proprietes;
}();

// Deeper than any packet that a writer makes; a deeper one is given up.
constexpr std::size_t kProfondeurMax = 256;
// The parser is fed by pieces so that the packet's size never needs an int.
constexpr std::size_t kTailleMorceau = 1 << 20;

EEspaceXMP EspaceDeNom(std::string_view espace) {
  if (espace == kDublinCore) return EEspaceXMP::kDublinCore;
  if (espace == kPhotoshop) return EEspaceXMP::kPhotoshop;
  return EEspaceXMP::kAucun;
}

const Propriete* ProprieteDeNom(std::string_view nom) {
  const std::size_t blanc = nom.rfind(kSeparateur);
  if (blanc == std::string_view::npos) return nullptr;
  const EEspaceXMP espace = EspaceDeNom(nom.substr(0, blanc));
  if (espace == EEspaceXMP::kAucun) return nullptr;
  const std::string_view local = nom.substr(blanc + 1);
  for (const Propriete& p : kProprietes) {
    if (p.espace == espace && p.nom == local) return &p;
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
  LectureXMP(XML_Parser parser, TEnrImage& enr) : FParser(parser), FEnr(enr) {}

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
    const TIPTCItem& iptc = DescriptionItem(p.item).iptc;
    StockerDataSet(iptc.dataset, iptc.date ? std::string_view(DateDataSet(texte)) : texte, FEnr);
  }
  void TerminerLi();
  void TerminerPropriete();

  XML_Parser FParser;
  TEnrImage& FEnr;
  bool FRefuse = false;
  bool FUneLue = false;
  std::size_t FProfondeur = 0;
  // whether each open element is an rdf:Description, whose children are the properties
  std::vector<bool> FDescriptions;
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
  const bool parentDescription = !FDescriptions.empty() && FDescriptions.back();
  ++FProfondeur;
  const bool description = nom == kDescription;
  FDescriptions.push_back(description);
  if (description) {
    // the simple properties may be written as the description's attributes
    for (const XML_Char** a = attributs; a[0] != nullptr; a += 2) {
      const Propriete* p = ProprieteDeNom(a[0]);
      if (p != nullptr && p->forme == EFormeXMP::kSimple) {
        TexteBorne valeur;
        valeur.Ajouter(a[1]);
        Retenir(*p, valeur.Octets());
      }
    }
    return;
  }
  if (FPropriete == nullptr) {
    if (parentDescription && (FPropriete = ProprieteDeNom(nom)) != nullptr) {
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
  if (!FDescriptions.empty()) FDescriptions.pop_back();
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
  LectureXMP lecture(parser.p, enr);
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
  if (bienForme && !lecture.Refuse()) return lecture.UneLue();
  // nothing of a packet given up is kept
  EffacerItemsIPTC(enr);
  return false;
}
