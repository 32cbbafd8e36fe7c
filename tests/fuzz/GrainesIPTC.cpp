/*
 * Builds JPEG files as seeds for the IPTC reader: a full set of datasets, an envelope record with
 * an odd length, and a Photoshop segment without any dataset.
 */
#include "Graines.h"
#include "Iptc.h"

#include <string>

void EcrireGrainesIPTC(const std::filesystem::path& dossier) {
  const std::filesystem::path d = dossier / "fuzz_iptc";
  EcrireGraine(d, "complet.jpg",
               JpegIptc(DataSetsIptc()
                            .Version()
                            .DataSet(kIptcTitre, "Titre")
                            .DataSet(kIptcLegende, "deux\r\nlignes")
                            .DataSet(kIptcMotsCles, "a")
                            .DataSet(kIptcMotsCles, "caf\xE9")
                            .DataSet(kIptcCategorie, std::string(70, 'c'))
                            .DataSet(kIptcCategorieSuppl, "x")
                            .DataSet(kIptcDateCreation, "20031225")
                            .DataSet(kIptcVille, "Paris")
                            .DataSet(kIptcPays, "France")));
  // Dataset 1:90 announces UTF-8 by its escape sequence; the credit passes 200 along with a text
  // of five bytes.
  EcrireGraine(d, "enveloppe.jpg",
               JpegIptc(DataSetsIptc().DataSet(1, 90, "\x1B%G").DataSet(2, kIptcCredit, 200, "court")));
  // The signature and its closing zero byte are there, but no resource follows.
  EcrireGraine(d, "sans-iptc.jpg", Jpeg({SegmentJpeg(0xED, Octets().Texte("Photoshop 3.0").U8(0))}));
}
