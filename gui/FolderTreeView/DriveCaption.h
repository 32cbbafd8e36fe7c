#pragma once

#include <QString>

struct TVolume;

// The caption of a drive root: its mount point in parentheses, then the serial number
// and the quoted label when the volume has them.
QString DriveCaption(const TVolume& volume);
