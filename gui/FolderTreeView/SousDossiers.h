#pragma once
// The sub-folders that the folder tree shows under a folder, read from the file system, and
// their order under their parent.

#include <QCollator>
#include <QString>
#include <string>
#include <utility>
#include <vector>

// A sub-folder: its name as the file system gives it, beside the text shown for it.
using TNomDossier = std::pair<std::string, QString>;

// The order of the sub-folders under their parent: the language's, without case; names
// equal but for case keep one order whatever the listing's order.
class TOrdreDossiers {
public:
  TOrdreDossiers();
  bool operator()(const TNomDossier& a, const TNomDossier& b) const;

private:
  QCollator FOrdre;
};

// The sub-folders of base (ending with "/"), in listing order; none for an empty path.
std::vector<TNomDossier> SousDossiers(const std::string& base);

// Whether the folder has a sub-folder that the tree shows: the listing stops at the first.
bool AUnSousDossier(const std::string& dossier);
