#pragma once
// The one country list of the program: ISO 3166 codes with the common
// English name shown for each ("United Kingdom", "South Korea", "Czechia")
// and the other names and codes people type for it ("UK", "USA", "Czech
// Republic"). Both place searches and every place written out use it.
#include "core/places/place_search.h"

namespace quillora::places {

const CountryNames& Countries();

}  // namespace quillora::places
