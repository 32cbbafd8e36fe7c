#pragma once
// What a copy of a report puts on the clipboard. The formats are offered at once, and each
// is written from the report only when a program asks for it: a copy of many thousand
// images is instant, memory goes only to what is pasted, and the window keeps painting
// while a large format is written.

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

// The text between two places of a view, each line break as "\n", in UTF-8. With retraits,
// each line of the formatted view taken from its start begins with a tab for each level of
// its indent, as a paste shows the view's indents.
std::string TexteEntre(const TRapport& rapport, EModeVue mode, TPositionTexte debut, TPositionTexte fin,
                       bool retraits = false);

class TDonneesPressePapiers final : public QMimeData {
  Q_OBJECT

public:
  // Plain text always; for the formatted view also RTF ("text/rtf" and "application/rtf")
  // and HTML, from the core's writers. The report is kept until the clipboard lets go.
  TDonneesPressePapiers(std::shared_ptr<const TRapport> rapport, EModeVue mode, TPositionTexte debut,
                        TPositionTexte fin);

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override;

  // The bytes of a format, as a paste gets them: the text with the formatted view's indents,
  // RTF in its compact form, HTML.
  static QByteArray Produire(const TRapport& rapport, EModeVue mode, TPositionTexte debut, TPositionTexte fin,
                             const QString& type);

protected:
  // A format of many lines is written on a thread of its own while the window's events,
  // but for the user's input, go on.
  QVariant retrieveData(const QString& type, QMetaType genre) const override;

private:
  std::shared_ptr<const TRapport> FRapport;
  EModeVue FMode;
  TPositionTexte FDebut;
  TPositionTexte FFin;
};
