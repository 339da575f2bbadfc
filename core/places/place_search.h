#pragma once
// The offline place finder: towns of the world with their coordinates and
// time zone, searched by name.
#include <cstddef>
#include <map>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::places {

struct Place {
  std::string_view name;         // UTF-8, as the place is known locally
  std::string_view region;       // first-level region ("Illinois"), may be empty
  std::string_view regionCode;   // its letter code ("IL"), may be empty
  std::string_view countryCode;  // ISO 3166 alpha-2
  std::string_view zoneId;       // IANA time-zone id
  double latitude = 0;           // degrees, north positive
  double longitude = 0;          // degrees, east positive
  std::uint32_t population = 0;  // 0 when not known
  // What the place is the seat of, which breaks ties of population.
  enum class Seat : unsigned char { None, District, Region, Country };
  Seat seat = Seat::None;
  int rank = 0;                  // 0..15: twice the decimal logarithm of the population
};

// A place found, and which of its names was found.
struct PlaceMatch {
  const Place* place = nullptr;
  // The other name the search matched ("München" for Munich); empty when the
  // place's own name matched.
  std::string_view otherName;
};

// Lower case ASCII for search: Latin diacritics and ligatures folded
// ("Zürich" -> "zurich", "Straße" -> "strasse"), apostrophes dropped, every
// other run of punctuation or blanks one space, no space at either end.
// Letters of other scripts are kept (Greek and Cyrillic in lower case).
std::string FoldForSearch(std::string_view utf8);

// Country names by ISO code, for narrowing a search by country and for
// showing a place's country.
class CountryNames {
 public:
  // Another name the country answers to (the first one added is shown).
  void Add(std::string_view code, std::string_view name);
  // The shown name, or the code itself when none is known.
  std::string_view Name(std::string_view code) const;
  // Whether the country's code equals `folded` or any of its names or their
  // words begins with it. `folded` comes from FoldForSearch.
  bool Matches(std::string_view code, std::string_view folded) const;

 private:
  struct Entry {
    std::string shown;
    std::vector<std::string> folded;
  };
  std::map<std::string, Entry, std::less<>> byCode_;
};

// The program's one country list, compiled in: the common English name shown
// for each code ("United Kingdom", "South Korea", "Czechia") and the other
// names and codes people type ("UK", "USA", "Czech Republic", "Britain
// (UK)"). Both place searches and every place written out use it.
const CountryNames& Countries();

struct PlaceQuery {
  std::string city;     // prefix of the place's name; required
  std::string region;   // optional: prefix of the region's name or a word of it, or its code
  std::string country;  // optional: see CountryNames::Matches
};

class PlaceIndex {
 public:
  // The program's table, read at first use: the installed places.txt, mapped,
  // or the copy a single-file build links in. Empty when it cannot be read.
  // Defined by the platform library (platform/place_table.h says why).
  static const PlaceIndex& Builtin();

  // A table in the generated text format (see data/places/README). Lines that
  // cannot be read are skipped and counted.
  explicit PlaceIndex(std::string text);
  // The same over bytes that stay unchanged while the index lives (a mapped
  // file, a table linked in): the places point into them, nothing is copied.
  static PlaceIndex OverBytes(std::string_view bytes);
  PlaceIndex(PlaceIndex&&) noexcept;
  PlaceIndex& operator=(PlaceIndex&&) noexcept;
  ~PlaceIndex();

  std::size_t size() const;
  std::size_t skippedLines() const;
  const Place& at(std::size_t i) const;
  // Every zone id the table names.
  const std::vector<std::string_view>& zoneIds() const;
  // The other names (local names, exonyms) of the place at `i`.
  std::span<const std::string_view> otherNames(std::size_t i) const;

  // Places whose name or one of whose other names begins with the city text,
  // narrowed by region and country, best first: an exact name before a longer
  // one, then the more populous place (among exact names, a place found by
  // another name weighs a third of its population against one found by its
  // own), then a country's capital before a region's seat before a lower
  // division's seat before any other place, then the shorter name. At most
  // `limit` results, each place once.
  std::vector<const Place*> Search(const PlaceQuery& query, std::size_t limit = 50,
                                   const CountryNames& countries = Countries()) const;
  // The same, with the name that matched.
  std::vector<PlaceMatch> SearchMatches(const PlaceQuery& query, std::size_t limit = 50,
                                        const CountryNames& countries = Countries()) const;

 private:
  struct Data;
  explicit PlaceIndex(std::unique_ptr<Data> data);
  std::unique_ptr<Data> d_;
};

}  // namespace quillora::places
