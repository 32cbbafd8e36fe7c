// The readers on real camera files, against values established from their bytes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "FichierLu.h"
#include "Corpus.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"

namespace {

struct Attendu {
  const char* fichier;
  bool bEXIF;
  bool bIPTC;
  // the items that hold a value; every other item is empty
  std::initializer_list<std::pair<Item, const char*>> items;
};

}  // namespace

TEST(Corpus, LireImagePuisLireIPTC_LesVingtSeptTextes) {
  if (!CorpusPresent()) GTEST_SKIP() << "corpus absent: " << DossierCorpus();
  const Attendu attendus[] = {
      {"IPTC.jpg", false, true, {
          {kOrientation, "1"}, {kLegendeTitre, "No headline"}, {kLegendeTexte, "A witty caption"},
          {kLegendeCopyright, "Copyright 2004 Phil Harvey"}, {kLegendeAuteur, "I wrote it"},
          {kMotsCles, "ExifTool Test IPTC"}, {kCategorie, "1"}, {kCategorieSuppl, "amazing image utilities"},
          {kCredits, "My Credit"}, {kCreditsSource, "I'm the source"}, {kOrigineNom, "Test IPTC picture"},
          {kOrigineDate, "26/02/2004"}, {kOrigineVille, "Kingston"}, {kOrigineEtat, "Ont"},
          {kOriginePays, "Canada"}
      }},
      // the other model and date of its APP0 segments are not read: only the first APP1 is
      {"ExifTool.jpg", true, true, {
          {kAppareil, "FinePix2400Zoom"}, {kFocale, "6"}, {kDiaphragme, "3,5"},
          {kDatePDV, "19/05/2001 18:36:41"}, {kISO, "100"}, {kOrientation, "1"},
          {kModeExposition, "Programmé"}, {kModeMesure, "Multi-zones"}, {kFlash, "Oui"},
          {kLegendeTitre, "No headline"}, {kLegendeTexte, "A witty caption"},
          {kLegendeCopyright, "Copyright 2004 Phil Harvey"}, {kLegendeAuteur, "I wrote it"},
          {kMotsCles, "jambalaya"}, {kCategorie, "1"}, {kCategorieSuppl, "amazing image utilities"},
          {kCredits, "My Credit"}, {kCreditsSource, "I'm the source"}, {kOrigineNom, "Test IPTC picture"},
          {kOrigineDate, "26/02/2004"}, {kOrigineVille, "Kingston"}, {kOrigineEtat, "Ont"},
          {kOriginePays, "Canada"}
      }},
      // IPTC without EXIF; keywords and supplemental categories joined by blanks
      {"PhotoMechanic.jpg", false, true, {
          {kOrientation, "1"}, {kLegendeTitre, "Headline"}, {kLegendeTexte, "Caption"},
          {kLegendeCopyright, "Copyright"}, {kLegendeAuteur, "Writers"},
          {kMotsCles, "Keywords one three two"}, {kCategorie, "Category"},
          {kCategorieSuppl, "Supp Cat 1 Supp Cat 2"}, {kCredits, "Credit"}, {kCreditsSource, "Source"},
          {kOrigineNom, "Object Name"}, {kOrigineDate, "29/10/2006"}, {kOrigineVille, "kingston"},
          {kOrigineEtat, "State"}, {kOriginePays, "Country"}
      }},
      // FocalLength 0/1 stores nothing; ISO 0 is written; f/0.64 gives one decimal
      {"GPS.jpg", true, true, {
          {kAppareil, "FinePixS1Pro"}, {kDiaphragme, "0,6"}, {kDatePDV, "13/07/2002 15:58:28"}, {kISO, "0"},
          {kOrientation, "1"}, {kModeExposition, "priorité Vitesse"}, {kModeMesure, "Multi-zones"},
          {kFlash, "Non"}, {kLegendeTitre, "Communications"}, {kLegendeTexte, "Communications"},
          {kLegendeCopyright, "ian Britton - FreeFoto.com"}, {kLegendeAuteur, "Ian Britton"},
          {kMotsCles, "Communications"}, {kCategorie, "BUS"}, {kCategorieSuppl, "Communications"},
          {kCredits, "Ian Britton"}, {kCreditsSource, "FreeFoto.com"}, {kOrigineNom, "Communications"},
          {kOrigineDate, "20/06/2002"}, {kOriginePays, "United Kingdom"}
      }},
      {"Nikon.jpg", true, false, {
          {kAppareil, "E775"}, {kFocale, "8,60"}, {kVitesse, "1/213"}, {kDiaphragme, "9,4"},
          {kDatePDV, "01/08/2001 12:57:23"}, {kISO, "100"}, {kOrientation, "1"},
          {kModeExposition, "Programmé"}, {kModeMesure, "Multi-zones"}, {kFlash, "Non"}
      }},
      // no ISOSpeedRatings: the ISO is the second 16-bit unit of the Nikon maker note's tag 2
      {"NikonD70.jpg", true, false, {
          {kAppareil, "NIKON D70"}, {kFocale, "56"}, {kFocale35, "84"}, {kVitesse, "1/60"},
          {kDiaphragme, "5"}, {kDatePDV, "14/01/2005 08:57:59"}, {kISO, "200"}, {kOrientation, "1"},
          {kCommentaire, "curve: fotogenics point and shoot"}, {kModeExposition, "priorité Ouverture"},
          {kModeMesure, "Multi-zones"}, {kBalanceBlancs, "Automatique"}, {kFlash, "Oui"}
      }},
      {"Canon.jpg", true, false, {
          {kAppareil, "Canon EOS DIGITAL REBEL"}, {kFocale, "34"}, {kVitesse, "4"}, {kDiaphragme, "14"},
          {kDatePDV, "04/12/2003 06:46:52"}, {kISO, "100"}, {kOrientation, "1"}, {kModeMesure, "Pondérée"},
          {kBalanceBlancs, "Automatique"}, {kFlash, "Non"}
      }},
      {"Pentax.jpg", true, false, {
          {kAppareil, "PENTAX K10D"}, {kFocale, "10"}, {kFocale35, "15"}, {kVitesse, "1/100"},
          {kDiaphragme, "13"}, {kDatePDV, "02/03/2008 12:01:23"}, {kISO, "100"}, {kOrientation, "8"},
          {kModeExposition, "priorité Ouverture"}, {kModeMesure, "Multi-zones"},
          {kBalanceBlancs, "Automatique"}, {kFlash, "Non"}
      }},
      // no ISOSpeedRatings, and the maker note is not a Nikon one: no ISO
      {"Kodak.jpg", true, false, {
          {kAppareil, "KODAK DX4900 ZOOM DIGITAL CAMERA"}, {kFocale, "10,20"}, {kVitesse, "1/180"},
          {kDiaphragme, "6,7"}, {kDatePDV, "01/05/2002 10:22:28"}, {kOrientation, "1"},
          {kModeExposition, "Programmé"}, {kModeMesure, "Pondérée"}, {kFlash, "Non"}
      }},
      {"Minolta.jpg", true, false, {
          {kAppareil, "DiMAGE 7i"}, {kFocale, "42,33"}, {kFocale35, "167"}, {kVitesse, "1/180"},
          {kDiaphragme, "5,6"}, {kDatePDV, "01/06/2002 12:37:27"}, {kISO, "100"}, {kOrientation, "1"},
          {kModeExposition, "Programmé"}, {kModeMesure, "Multi-zones"}, {kBalanceBlancs, "Automatique"},
          {kFlash, "Non"}
      }},
      {"Sony.jpg", true, false, {
          {kAppareil, "DSC-F828"}, {kFocale, "12,50"}, {kVitesse, "1/250"}, {kDiaphragme, "7,1"},
          {kDatePDV, "18/12/2003 13:51:33"}, {kISO, "64"}, {kOrientation, "1"},
          {kModeExposition, "Programmé"}, {kModeMesure, "Multi-zones"}, {kBalanceBlancs, "Automatique"},
          {kFlash, "Non"}
      }},
      {"CanonRaw.cr2", true, false, {
          {kAppareil, "Canon EOS 350D DIGITAL"}, {kFocale, "55"}, {kVitesse, "1/15"}, {kDiaphragme, "8"},
          {kDatePDV, "03/08/2005 18:59:18"}, {kISO, "400"}, {kOrientation, "1"},
          {kModeExposition, "priorité Ouverture"}, {kModeMesure, "Pondérée"}, {kBalanceBlancs, "Automatique"},
          {kFlash, "Non"}
      }},
      // model and time stamp from the CIFF heaps; the time stamp follows the regional patterns
      {"CanonRaw.crw", true, false, {
          {kAppareil, "Canon EOS DIGITAL REBEL"}, {kDatePDV, "10/11/2003 17:39:26"}, {kOrientation, "1"}
      }},
      // its IPTC datasets sit in a TIFF tag, not in an APP13 segment: none are read
      {"Nikon.nef", true, false, {
          {kAppareil, "NIKON D70"}, {kFocale, "18"}, {kVitesse, "1/20"}, {kDiaphragme, "3,5"},
          {kDatePDV, "09/06/2004 16:02:35"}, {kISO, "200"}, {kOrientation, "1"},
          {kModeExposition, "priorité Ouverture"}, {kModeMesure, "Multi-zones"}, {kFlash, "Non"}
      }},
      // TIFF header at 48; light source 0 is not accepted, so the white balance stands alone
      {"Minolta.mrw", true, false, {
          {kAppareil, "DiMAGE A2"}, {kFocale, "7,20"}, {kFocale35, "28"}, {kVitesse, "1/5"},
          {kDiaphragme, "2,8"}, {kDatePDV, "18/11/2004 23:14:58"}, {kISO, "64"}, {kOrientation, "1"},
          {kModeExposition, "Manuel"}, {kModeMesure, "inconnue"}, {kBalanceBlancs, "Automatique"},
          {kFlash, "Non"}
      }},
      // EXIF of the JPEG whose position is at 84
      {"FujiFilm.raf", true, false, {
          {kAppareil, "FinePix S5Pro"}, {kFocale, "70"}, {kFocale35, "105"}, {kVitesse, "1/250"},
          {kDiaphragme, "8"}, {kDatePDV, "22/05/2007 13:58:30"}, {kISO, "100"}, {kOrientation, "1"},
          {kModeExposition, "Manuel"}, {kModeMesure, "Multi-zones"}, {kBalanceBlancs, "Automatique"},
          {kFlash, "Non"}
      }},
      // its IPTC datasets sit in a TIFF tag, not in an APP13 segment: none are read
      {"ExifTool.tif", true, false, {
          {kAppareil, "Canon EOS DIGITAL REBEL"}, {kOrientation, "1"}
      }},
      // the EXIF chunk of a PNG file is not read
      {"PNG.png", false, false, {
          {kOrientation, "1"}
      }},
  };
  for (const Attendu& a : attendus) {
    TEnrImage enr;
    LireImageFichier(FichierCorpus(a.fichier), enr, ReglagesFrancais());
    LireIPTCFichier(FichierCorpus(a.fichier), enr);
    std::string textes[kNbItems];
    for (const auto& [item, texte] : a.items) textes[item] = texte;
    for (int i = 0; i < kNbItems; ++i) {
      EXPECT_EQ(enr.Item(i), textes[i]) << a.fichier << ": " << LibellesMD[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(enr.bEXIF, a.bEXIF) << a.fichier;
    EXPECT_EQ(enr.bIPTC, a.bIPTC) << a.fichier;
  }
}
