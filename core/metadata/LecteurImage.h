#pragma once
// What reads the records of a report, one image file at a time.

#include <functional>
#include <string>

#include "metadata/EnrImage.h"

// Fills the record with the metadata of one image file, given its full path. Each call must
// reset every item that it fills and bEXIF and bIPTC, since the record is reused.
using LecteurImage = std::function<void(const std::string& chemin, TEnrImage& enr)>;
