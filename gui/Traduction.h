#pragma once

class QCoreApplication;

// Loads Qt's own French translations, so that standard dialogs and context menus speak
// French like the rest of the program. Missing translation files leave Qt's English.
void InstallerTraductionFrancaise(QCoreApplication& application);
