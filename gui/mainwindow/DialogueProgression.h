#pragma once
// The progress dialog of the window's long work: not modal (a modal one turns the event loop
// inside each of its updates), titled as the window, kept until the work ends, and shown once
// the work has lasted a moment.

#include <QString>

class QProgressDialog;
class QWidget;

// nom: the dialog's object name; maximum: 0 for a bar that only turns; delaiMs: how long the
// work runs before the dialog shows. Its "Annuler" button emits canceled.
QProgressDialog* CreerDialogueProgression(QWidget* fenetre, const QString& nom, const QString& texte, int maximum,
                                          int delaiMs);

// The dialog hidden at once and deleted from the event loop, after the signal that ended the
// work has run its course.
void FermerDialogueProgression(QProgressDialog* dialogue);
