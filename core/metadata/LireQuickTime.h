#pragma once
// Movies: QuickTime files (MOV) and those of the ISO base media format (MP4, M4V, 3GP). A
// movie holds no EXIF data; the camera, the date and, for some makers, the shot's settings
// lie in boxes of its moov box, which this reader alone walks: the movie data are never read.

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"
#include "metadata/SourceOctets.h"

// Fills the EXIF items that the moov box gives, with the EXIF tags' display rules:
// - the camera: the `com.apple.quicktime.model` key of the moov's meta box (keys and ilst),
//   else the `©mod` text of its udta box;
// - the date taken: the `com.apple.quicktime.creationdate` key ("YYYY-MM-DDThh:mm:ss" with
//   any zone, the wall-clock time written), else the creation time of the mvhd box (seconds
//   since 1904, none when 0);
// - the 35 mm focal length: the `com.apple.quicktime.camera.focal_length.35mm_equivalent` key;
// - exposure time, aperture, focal length, ISO speed and white balance: the Pentax `TAGS`
//   block of the udta box.
// The walk keeps the limits of the ISO base media reader (its count of boxes); the sizes and
// counts that the file claims never make it read more than the boxes it looks into. False
// when the file has no moov box. The caller has cleared the items.
bool LireQuickTime(SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages);
