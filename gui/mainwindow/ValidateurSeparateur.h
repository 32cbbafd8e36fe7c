#pragma once
// What may stand in the separator box: one character at most is typed, while a longer
// separator kept in the settings is shown whole and stays as long as it is not changed.

#include <QValidator>

class TValidateurSeparateur : public QValidator {
public:
  using QValidator::QValidator;

  // The text set by the program, acceptable whatever its length.
  void Admettre(const QString& texte) { FAdmis = texte; }

  State validate(QString& texte, int&) const override {
    // counted in characters, not in UTF-16 units
    return texte == FAdmis || texte.toUcs4().size() <= 1 ? Acceptable : Invalid;
  }

private:
  QString FAdmis;
};
