/*
 * Builds the shared country-name index once, on the first call, from the rows in countries.inc.
 * Each code is added under its shown name and then under each '|'-separated alternative.
 */
#include "core/places/place_search.h"

namespace quillora::places {

namespace {

struct Country {
  std::string_view code;
  std::string_view shown;
  std::string_view others;  // separated by '|'
};
constexpr Country kCountries[] = {
#include "core/places/countries.inc"
};

}  // namespace

const CountryNames& Countries() {
  static const CountryNames names = [] {
    CountryNames n;
    for (const Country& c : kCountries) {
      n.Add(c.code, c.shown);
      for (std::string_view rest = c.others; !rest.empty();) {
        const std::size_t bar = rest.find('|');
        n.Add(c.code, rest.substr(0, bar));
        // Once no bar is left, the last name has been added and rest becomes empty, which ends the
        // loop. For example "UK|GB" adds "UK" and then "GB".
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
      }
    }
    return n;
  }();
  return names;
}

}  // namespace quillora::places
