#pragma once
// The image check list: one ticked item per listed image, in the list's order, named by
// the bytes of the file name shown as text.

#include <QString>
#include <string>
#include <vector>

#include "report/Enumeration.h"

class QListWidget;

// Replaces the items of lb by the names of images, every one ticked.
void RemplirListeImages(QListWidget* lb, const std::vector<TEnrNCI>& images);

// The caption of the image list's label for n images; I is its accelerator.
QString LegendeImages(int n);
