// What the main window is given from outside to select in its folder tree: a folder, or a
// file for its folder, named on the command line or dropped from a file manager.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "CheminsUtf8.h"
#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/TravailFenetre.h"

namespace {

// The folder that a path given from outside stands for: the folder itself, or the folder of
// a file; a path where nothing exists stays as it is, for the tree to refuse it. "." and ".."
// are resolved by name, links are not, as the tree shows them.
QString DossierDuChemin(const QString& chemin) {
  const QFileInfo info(chemin);
  const QString absolu = QDir::cleanPath(info.absoluteFilePath());
  if (info.exists() && !info.isDir()) return QFileInfo(absolu).path();
  return absolu;
}

// The first local path of a drag from a file manager; empty when it carries none.
QString CheminDepose(const QMimeData* donnees) {
  if (donnees == nullptr || !donnees->hasUrls()) return {};
  for (const QUrl& url : donnees->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

void AccepterSiCheminExistant(QDragMoveEvent* event) {
  const QString chemin = CheminDepose(event->mimeData());
  if (!chemin.isEmpty() && QFileInfo::exists(chemin)) event->acceptProposedAction();
}

// A drag of files from a file manager belongs to the window, even over a control that takes
// dropped text: the separator box would take the first character of the path.
class TDepotsALaFenetre final : public QObject {
public:
  TDepotsALaFenetre(QObject* fenetre, std::function<void(QDropEvent*)> deposer,
                    std::function<void(QDragMoveEvent*)> accepter)
      : QObject(fenetre), FDeposer(std::move(deposer)), FAccepter(std::move(accepter)) {}

  bool eventFilter(QObject* /*controle*/, QEvent* evenement) override {
    switch (evenement->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        auto* depot = static_cast<QDropEvent*>(evenement);
        if (CheminDepose(depot->mimeData()).isEmpty()) return false;
        if (evenement->type() == QEvent::Drop) {
          FDeposer(depot);
        } else {
          FAccepter(static_cast<QDragMoveEvent*>(depot));
        }
        return true;
      }
      default: return false;
    }
  }

private:
  std::function<void(QDropEvent*)> FDeposer;
  std::function<void(QDragMoveEvent*)> FAccepter;
};

}  // namespace

void TfmMainKolvo::AccepterDepots() {
  setAcceptDrops(true);
  auto* depots = new TDepotsALaFenetre(
      this, [this](QDropEvent* depot) { dropEvent(depot); }, [this](QDragMoveEvent* depot) { dragMoveEvent(depot); });
  for (QWidget* controle : findChildren<QWidget*>()) {
    if (controle->acceptDrops()) controle->installEventFilter(depots);
  }
}

bool TfmMainKolvo::ChoisirCheminDonne(const QString& chemin) {
  try {
    ChoisirDossier(DossierDuChemin(chemin));
    return true;
  } catch (const ECheminNonTrouve&) {
    return false;
  }
}

// A drop would list another folder under a build or a listing: refused while one runs.
void TfmMainKolvo::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TfmMainKolvo::dragMoveEvent(QDragMoveEvent* event) {
  if (!FTravail->EntreesFigees()) AccepterSiCheminExistant(event);
}

void TfmMainKolvo::dropEvent(QDropEvent* event) {
  const QString chemin = CheminDepose(event->mimeData());
  if (chemin.isEmpty()) return;
  if (FTravail->EntreesFigees()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The folder dropped, or none: its parent would list far more than what was dropped.
  const QString dossier = DossierDuChemin(chemin);
  try {
    if (!tvDossiers->SelectExactPath(CheminOctets(dossier))) {
      MontrerBoiteAvertissement(tr("Le dossier « %1 » ne peut pas être choisi dans l'arborescence.").arg(dossier));
    }
  } catch (const ECheminNonTrouve& e) {
    // the folder may have gone between the drag's start and the drop
    MontrerBoiteAvertissement(QString::fromUtf8(e.what()));
  }
}
