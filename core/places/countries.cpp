#include "core/places/countries.h"

namespace quillora::places {

const CountryNames& Countries() {
  static const CountryNames names = [] {
    CountryNames n;
    n.Merge(CountryNames::System());
    n.Add("US", "USA");
    n.Add("US", "U.S.A.");
    n.Add("AE", "UAE");
    return n;
  }();
  return names;
}

}  // namespace quillora::places
