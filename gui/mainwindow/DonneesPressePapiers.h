#pragma once
// What a copy of a report puts on the clipboard. The formats are offered at once, and each
// is written from the report only when a program asks for it: a copy of many thousand
// images is instant, and memory goes only to what is pasted.

#include <QMimeData>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/DessinRapport.h"

// The lines of the formatted view between two places, runs cut at the columns: what a copy
// of a selection carries with its styles.
std::vector<TLigneFormatee> ExtraitFormate(const TRapport& rapport, TPositionTexte debut, TPositionTexte fin);

// Line i of a view as the view shows it, in UTF-8.
std::string TexteLigneUtf8(const TRapport& rapport, EModeVue mode, std::size_t i);

// The text between two places of a view, each line break as "\n", in UTF-8.
std::string TexteEntre(const TRapport& rapport, EModeVue mode, TPositionTexte debut, TPositionTexte fin);

class TDonneesPressePapiers final : public QMimeData {
  Q_OBJECT

public:
  // Plain text always; for the formatted view also RTF ("text/rtf" and "application/rtf")
  // and HTML, from the core's writers. The report is kept until the clipboard lets go.
  TDonneesPressePapiers(std::shared_ptr<const TRapport> rapport, EModeVue mode, TPositionTexte debut,
                        TPositionTexte fin);

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override;

protected:
  QVariant retrieveData(const QString& type, QMetaType genre) const override;

private:
  std::shared_ptr<const TRapport> FRapport;
  EModeVue FMode;
  TPositionTexte FDebut;
  TPositionTexte FFin;
};
