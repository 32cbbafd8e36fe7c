#pragma once
// Qt texts printed as texts in failure messages. Every test file that compares QStrings
// must include it: the printer is a template, and a file without it would print them as
// lists of characters for the whole program.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& texte, std::ostream* flux) { *flux << '"' << texte.toStdString() << '"'; }
