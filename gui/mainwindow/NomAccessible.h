#pragma once
// The names a screen reader gives the window's controls.

#include <QString>

class QWidget;

// A caption as it reads: an accelerator's "&" left out, "&&" as one "&".
QString SansAccelerateur(const QString& legende);

// w named after a caption. Item views and the report views do not take their name from
// their label by themselves, as other controls do.
void Nommer(QWidget* w, const QString& legende);
