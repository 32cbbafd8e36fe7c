/*
 * Builds small CRW files as seeds, from a typical one to heaps with impossible entries. Only the
 * typical file also goes to fuzz_formats.
 */
#include "Ciff.h"
#include "Graines.h"

void EcrireGrainesCRW(const std::filesystem::path& dossier) {
  const std::filesystem::path d = dossier / "fuzz_crw";
  EcrireGraine(d, "typique.crw", CrwTypique("Canon EOS 300D", 1072362605));
  EcrireGraineFormat(dossier, "typique.crw", CrwTypique("Canon EOS 300D", 1072362605));

  TasCiff racine;
  racine.Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "EOS D30"))
      .Enregistrement(kCiffDatePrise, DatePriseCiff(-1));
  EcrireGraine(d, "racine.crw", FichierCrw(racine));

  // Entries made by SousTasLuiMeme come before the date, so a reader has to get past them to reach
  // it.
  TasCiff boucle;
  boucle.SousTasLuiMeme().SousTasLuiMeme(0x2804).Enregistrement(kCiffDatePrise, DatePriseCiff(0));
  EcrireGraine(d, "boucle.crw", FichierCrw(boucle));

  TasCiff niveau3;
  // Both numbers are the largest 32 bits can hold, so adding anything to them in 32 bits wraps
  // round.
  niveau3.Entree(0x5803, 0xFFFFFFFF, 0xFFFFFFFF).Enregistrement(kCiffMarqueModele, Octets().Texte("EOS"));
  TasCiff niveau2;
  niveau2.SousTas(kCiffSousTasBis, niveau3).Entree(kCiffDatePrise, 0x80000000, 0);
  EcrireGraine(d, "hostile.crw", FichierCrw(TasCiff().SousTas(kCiffSousTas, niveau2)));
}
