#include "metadata/LireIPTC.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "metadata/Curseur.h"
#include "metadata/Marqueurs.h"
#include "metadata/Texte.h"

namespace {

constexpr std::uint8_t kTagDataSet = 0x1C;
constexpr std::uint8_t kEnregistrementApplication = 2;
constexpr std::size_t kTailleTeteDataSet = 4;

// The item of each dataset number of record 2; -1 for the datasets that give none.
constexpr auto kItemDuDataSet = [] {
  std::array<std::int8_t, 256> items{};
  items.fill(-1);
  for (int i = kPremierIPTC; i <= kDernierIPTC; ++i)
    items[DescriptionItem(i).iptc.dataset] = static_cast<std::int8_t>(i);
  return items;
}();

constexpr bool EstSuiteUtf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters debut to debut + n - 1 of a UTF-8 text; fewer, or none, when it is shorter.
std::string_view Caracteres(std::string_view texte, std::size_t debut, std::size_t n) {
  auto octet = [&texte](std::size_t caractere) {
    std::size_t i = 0;
    for (; i < texte.size(); ++i) {
      if (!EstSuiteUtf8(texte[i]) && caractere-- == 0) break;
    }
    return i;
  };
  const std::size_t premier = octet(debut);
  return texte.substr(premier, octet(debut + n) - premier);
}

// CCYYMMDD becomes DD/MM/CCYY; missing characters leave their pieces empty.
std::string DateJJMMAAAA(std::string_view texte) {
  std::string date(Caracteres(texte, 6, 2));
  date += '/';
  date += Caracteres(texte, 4, 2);
  date += '/';
  date += Caracteres(texte, 0, 4);
  return date;
}

// Appends the bytes trimmed, each carriage return and line feed a blank, each run of blanks
// one blank. Done in place over the appended bytes: most texts have nothing to change.
void AjouterNettoye(std::string& sortie, std::string_view octets) {
  const std::string_view texte = RognerOctets(octets);
  const std::size_t debut = sortie.size();
  sortie += texte;
  char* const p = sortie.data() + debut;
  std::size_t ecrits = 0;
  bool apresBlanc = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = p[i] == '\r' || p[i] == '\n' ? ' ' : p[i];
    if (c == ' ' && apresBlanc) continue;
    apresBlanc = c == ' ';
    p[ecrits++] = c;
  }
  sortie.resize(debut + ecrits);
}

// Appends the dataset's text to the item. A stored text never holds a zero byte: the
// dataset ends at its first one.
void AjouterTexteDataSet(std::string& item, std::string_view donnees) {
  const std::size_t debut = item.size();
  AjouterNettoye(item, donnees);
  const std::size_t zero = item.find('\0', debut);
  if (zero != std::string::npos) item.resize(zero);
  RendreUtf8(item, debut);
}

// The items are written in place: the record keeps their room from one image to the next.
void EcrireTexteDataSet(std::string& item, std::string_view donnees) {
  item.clear();
  AjouterTexteDataSet(item, donnees);
}

// Appends one value of a repeatable dataset to its item, a blank after the former ones,
// and notes where it lies when it is not empty. The joined text is one text: it is cut at
// kTailleTexteMax bytes as a text read from a file is, and the values past the cut are left out.
void AjouterValeur(std::string& item, std::vector<TPlageValeur>& plages, std::string_view donnees) {
  if (!item.empty()) {
    if (item.size() + 1 >= kTailleTexteMax) return;
    item += ' ';
  }
  const std::size_t debut = item.size();
  const std::size_t place = kTailleTexteMax - debut;
  AjouterTexteDataSet(item, donnees.size() > place ? SansCaractereCoupe(donnees.substr(0, place)) : donnees);
  // bytes decoded as Windows-1252 may take more room in UTF-8
  if (item.size() > kTailleTexteMax)
    item.resize(SansCaractereCoupe(std::string_view(item).substr(0, kTailleTexteMax)).size());
  if (item.size() > debut) plages.push_back({debut, item.size()});
}

void Stocker(std::uint8_t dataset, std::string_view donnees, TEnrImage& enr) {
  const int item = kItemDuDataSet[dataset];
  if (item < 0) return;
  const TIPTCItem& iptc = DescriptionItem(item).iptc;
  std::string& texte = enr.Item(item);
  if (iptc.valeurs != nullptr) {
    AjouterValeur(texte, enr.*iptc.valeurs, donnees);
  } else if (iptc.date) {
    std::string date;
    AjouterTexteDataSet(date, donnees);
    texte = DateJJMMAAAA(date);
  } else {
    EcrireTexteDataSet(texte, donnees);
    if (iptc.caracteresMax != 0) texte.resize(Caracteres(texte, 0, iptc.caracteresMax).size());
  }
}

constexpr std::string_view kSignaturePhotoshop{"Photoshop 3.0\0", 14};
constexpr std::string_view kSignatureRessource{"8BIM"};
constexpr std::size_t kTailleTeteRessource = 4 + 2;  // signature and id, before the name
constexpr std::size_t kTailleTailleRessource = 4;
// Photoshop writes a block over 64 KB across several APP13 segments; no IPTC record comes
// near this, and a file cannot make the reader join more.
constexpr std::size_t kTailleBlocPhotoshopMax = 4 * 1024 * 1024;

bool EstPhotoshop(std::string_view contenu) { return contenu.starts_with(kSignaturePhotoshop); }

// Where the image resources of a Photoshop block end, as their sizes say: past the bytes held
// when the last one runs on into the next segment. The walk stops at the first bytes that are
// not a resource.
std::uint64_t FinRessources(std::string_view bloc) {
  std::uint64_t pos = kTailleChampLongueur + kSignaturePhotoshop.size();
  while (pos + kTailleTeteRessource <= bloc.size() &&
         bloc.substr(pos, kSignatureRessource.size()) == kSignatureRessource) {
    pos += kTailleTeteRessource;
    // the name: a length byte and its characters, padded to an even size
    if (pos >= bloc.size()) return pos + 1;
    const std::uint64_t nom = 1 + static_cast<std::uint8_t>(bloc[pos]);
    pos += nom + nom % 2;
    if (pos + kTailleTailleRessource > bloc.size()) return pos + kTailleTailleRessource;
    const std::uint64_t taille = DecoderU32BE(bloc.data() + pos);
    pos += kTailleTailleRessource + taille + taille % 2;
  }
  return pos;
}

// The content of the APP13 segment that begins at the cursor's marker, past its signature,
// when it is one of a Photoshop block; the cursor then stands past the segment.
bool LireSuitePhotoshop(Curseur& curseur, std::string& suite) {
  ParcoursSegments segments(curseur);
  std::uint8_t code = 0;
  std::uint16_t longueur = 0;
  if (!segments.Suivant(code) || code != kMarqueurAPP13 || !segments.Longueur(longueur)) return false;
  const std::string contenu = curseur.Octets(longueur - kTailleChampLongueur);
  if (curseur.Echec() || !EstPhotoshop(contenu)) return false;
  suite = contenu.substr(kSignaturePhotoshop.size());
  return true;
}

// A segment whose image resources run past its end is read whole: the APP13 segments of the
// same block follow it at once, each with the signature again. The cursor stands past the
// segments joined; the block is in tampon when any was.
std::string_view JoindreSuites(Curseur& curseur, std::string_view segment, std::string& tampon) {
  if (!EstPhotoshop(segment.substr(kTailleChampLongueur)) || FinRessources(segment) <= segment.size()) return segment;
  std::string bloc(segment);
  std::string suite;
  while (FinRessources(bloc) > bloc.size()) {
    Curseur essai = curseur;
    if (!LireSuitePhotoshop(essai, suite) || bloc.size() + suite.size() > kTailleBlocPhotoshopMax) break;
    bloc += suite;
    curseur.Aller(essai.Position());
  }
  tampon = std::move(bloc);
  return tampon;
}

// The tag byte and record number of the first dataset of record 2.
constexpr char kOctetsPremierDataSet[] = {static_cast<char>(kTagDataSet),
                                          static_cast<char>(kEnregistrementApplication)};
constexpr std::string_view kPremierDataSet{kOctetsPremierDataSet, 2};

// The APP13 segments one after the other, from the first until one holds a dataset of record
// 2: its bytes, its two length bytes first, followed by the rest of its Photoshop block when
// the block is split; in place or read into tampon. Empty when none holds one, or at a
// segment that runs past the end.
std::string_view LireBlocIPTC(SourceOctets& source, std::string& tampon) {
  Curseur curseur(source, kPositionApresSOI);
  ParcoursSegments segments(curseur);
  std::uint8_t code = 0;
  std::uint16_t longueur = 0;
  while (segments.Suivant(code)) {
    const std::uint64_t tete = curseur.Position();
    if (!segments.Longueur(longueur)) return {};
    if (code != kMarqueurAPP13) {
      segments.Passer();
      continue;
    }
    curseur.Aller(tete);
    const std::string_view segment = curseur.Vue(longueur, tampon);
    if (curseur.Echec()) return {};
    const std::string_view bloc = JoindreSuites(curseur, segment, tampon);
    if (bloc.find(kPremierDataSet) != std::string_view::npos) return bloc;
  }
  return {};
}

}  // namespace

std::string NettoyerTexte(std::string_view octets) {
  std::string texte;
  AjouterNettoye(texte, octets);
  return texte;
}

void LireDataSet(std::string_view segment, std::size_t& pos, TEnrImage& enr) {
  const std::uint8_t enregistrement = static_cast<std::uint8_t>(segment[pos]);
  const std::uint8_t dataset = static_cast<std::uint8_t>(segment[pos + 1]);
  const std::size_t longueur = DecoderU16BE(segment.data() + pos + 2);
  pos += kTailleTeteDataSet;
  if (enregistrement == kEnregistrementApplication) Stocker(dataset, segment.substr(pos, longueur), enr);
  // the byte after the data is the next dataset's tag, passed over unexamined
  pos += longueur + 1;
}

void LireIPTC(SourceOctets& source, TEnrImage& enr) {
  enr.bIPTC = false;
  EffacerItemsIPTC(enr);

  std::string tampon;
  const std::string_view segment = LireBlocIPTC(source, tampon);
  // the resource blocks around the datasets are not parsed: the walk starts at the first
  // tag byte followed by record 2, the length bytes included
  const std::size_t tag = segment.find(kPremierDataSet);
  if (tag == std::string_view::npos) return;

  for (std::size_t pos = tag + 1; pos <= segment.size() && segment.size() - pos >= kTailleTeteDataSet;) {
    LireDataSet(segment, pos, enr);
  }

  PoserDrapeauxIPTC(enr);
}

void StockerDataSet(std::uint8_t dataset, std::string_view donnees, TEnrImage& enr) { Stocker(dataset, donnees, enr); }

void EffacerItemsIPTC(TEnrImage& enr) {
  for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) {
    enr.Item(i).clear();
    if (const auto valeurs = DescriptionItem(i).iptc.valeurs) (enr.*valeurs).clear();
  }
}

void PoserDrapeauxIPTC(TEnrImage& enr) {
  for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) enr.*DescriptionItem(i).iptc.drapeau = false;
  enr.bIPTC = false;
  for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) {
    if (enr.Item(i).empty()) continue;
    enr.*DescriptionItem(i).iptc.drapeau = true;
    enr.bIPTC = true;
  }
}
