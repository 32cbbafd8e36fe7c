#pragma once
// The window's remembered bounds brought back onto the screens of today.

#include <QList>
#include <QRect>
#include <QSize>

#include "mainwindow/Disposition.h"

// bornes: the frame's position and the client area's size, as read from the settings;
// cadre: what the frame adds to the client area (empty while unknown); ecrans: the
// available area of each screen. Bounds that lie wholly on one screen are kept as they are.
// Others go to the screen they overlap most (the nearest when none): the client area shrinks
// to what the screen holds, never under minimum, and the frame slides in from the edges it
// crossed. Any integers are taken, as a settings file may hold them (a QRect would overflow
// on some).
QRect RamenerSurEcrans(const TRectangle& bornes, const QSize& cadre, const QList<QRect>& ecrans, const QSize& minimum);
