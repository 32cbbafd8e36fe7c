#pragma once
// The two views of a report: the formatted text, and one separated-values line per image.

enum class EModeVue { kFormate, kBrut };
