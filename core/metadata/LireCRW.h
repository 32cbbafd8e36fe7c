#pragma once
// The camera model and the shooting date of a Canon CRW (CIFF) raw file.

#include <chrono>
#include <cstdint>
#include <string>

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"
#include "metadata/SourceOctets.h"

// Walks the CIFF heaps depth first and takes item 0 (the model of the first make-and-model
// record) and item 5 (the first time stamp, with the regional date and time patterns). True
// once the root directory's offset has been read and lies inside the file. A read failure
// ends the walk and keeps what was stored.
bool LireCRW(SourceOctets& source, TEnrImage& enr, const TReglagesRegionaux& reglages);

// The wall-clock time that many seconds after 1 January 1970, 00:00:00, with no time-zone
// conversion: cameras store their local time.
std::chrono::local_seconds SecondesEnDate(std::int32_t secondes);
