#include "core/places/place_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "core/common/utf8.h"

namespace quillora::places {

namespace {

struct Fold {
  char32_t code;
  const char* ascii;
};
constexpr Fold kFoldTable[] = {
#include "core/places/fold_table.inc"
};

const char* FoldLetter(char32_t c) {
  auto it = std::lower_bound(std::begin(kFoldTable), std::end(kFoldTable), c,
                             [](const Fold& f, char32_t v) { return f.code < v; });
  return it != std::end(kFoldTable) && it->code == c ? it->ascii : nullptr;
}

bool IsApostrophe(char32_t c) {
  return c == U'\'' || c == U'`' || c == 0xB4 || c == 0x2018 || c == 0x2019 || c == 0x02BB ||
         c == 0x02BC;
}

// Punctuation, symbols and blanks that only separate words.
bool IsSeparator(char32_t c) {
  if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
  return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) ||
         c == 0x3000 || c == 0xFFFD;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// `folded` begins `text`, or begins one of its words.
bool WordPrefix(std::string_view text, std::string_view folded) {
  if (StartsWith(text, folded)) return true;
  for (std::size_t p = text.find(' '); p != std::string_view::npos; p = text.find(' ', p + 1))
    if (StartsWith(text.substr(p + 1), folded)) return true;
  return false;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

template <typename T>
bool ParseNumber(std::string_view s, T& value, int base = 10) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  auto put = [&](std::string_view piece) {
    if (pendingSpace && !out.empty()) out += ' ';
    pendingSpace = false;
    out += piece;
  };
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = utf8::Next(text, i).value_or(0xFFFD);
    if (IsApostrophe(c)) continue;
    if (IsSeparator(c)) {
      pendingSpace = true;
      continue;
    }
    if (c < 0x80) {
      const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      put(std::string_view(&lower, 1));
      continue;
    }
    if (const char* ascii = FoldLetter(c)) {
      put(ascii);
      continue;
    }
    if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) c += 0x20;
    else if (c >= 0x400 && c <= 0x40F) c += 0x50;
    if (c >= 0x300 && c <= 0x36F) continue;  // a combining mark left over from decomposed input
    std::string encoded;
    utf8::Append(encoded, c);
    put(encoded);
  }
  return out;
}

// --- Country names ----------------------------------------------------------

CountryNames CountryNames::FromIso3166Tab(std::string_view tabText) {
  CountryNames names;
  std::size_t start = 0;
  while (start < tabText.size()) {
    std::size_t end = tabText.find('\n', start);
    if (end == std::string_view::npos) end = tabText.size();
    std::string_view line = tabText.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    auto fields = SplitTabs(line);
    if (fields.size() >= 2 && fields[0].size() == 2) names.Add(fields[0], fields[1]);
  }
  return names;
}

const CountryNames& CountryNames::System() {
  static const CountryNames names = [] {
    const char* dir = std::getenv("TZDIR");
    std::ifstream in(std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/iso3166.tab",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return FromIso3166Tab(text.str());
  }();
  return names;
}

void CountryNames::Add(std::string_view code, std::string_view name) {
  auto it = byCode_.find(code);
  if (it == byCode_.end()) it = byCode_.emplace(std::string(code), Entry{std::string(name), {}}).first;
  std::string folded = FoldForSearch(name);
  if (!folded.empty()) it->second.folded.push_back(std::move(folded));
}

void CountryNames::Merge(const CountryNames& other) {
  for (const auto& [code, entry] : other.byCode_) {
    auto [it, added] = byCode_.try_emplace(code, entry);
    if (!added) it->second.folded.insert(it->second.folded.end(), entry.folded.begin(), entry.folded.end());
  }
}

std::string_view CountryNames::Name(std::string_view code) const {
  auto it = byCode_.find(code);
  return it == byCode_.end() ? code : std::string_view(it->second.shown);
}

bool CountryNames::Matches(std::string_view code, std::string_view folded) const {
  if (folded.empty()) return true;
  if (folded.size() == code.size() &&
      std::equal(code.begin(), code.end(), folded.begin(),
                 [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; }))
    return true;
  auto it = byCode_.find(code);
  if (it == byCode_.end()) return false;
  return std::any_of(it->second.folded.begin(), it->second.folded.end(),
                     [&](const std::string& name) { return WordPrefix(name, folded); });
}

// --- The index --------------------------------------------------------------

struct PlaceIndex::Data {
  std::string text;
  std::vector<Place> places;
  std::vector<std::uint32_t> group;  // per place: index into groups
  struct Group {
    std::string foldedRegion;
    std::string foldedCode;
  };
  std::vector<Group> groups;
  std::vector<std::string_view> zones;
  std::size_t skipped = 0;

  std::string folded;                    // every folded name, back to back
  std::vector<std::uint32_t> foldedAt;   // per place: offset into `folded`
  std::vector<std::uint32_t> foldedLen;
  std::vector<std::uint32_t> byName;     // places in folded-name order

  std::string_view FoldedName(std::uint32_t i) const { return {folded.data() + foldedAt[i], foldedLen[i]}; }
  void Parse();
  void BuildNameIndex();
};

void PlaceIndex::Data::Parse() {
  std::string_view all = text;
  std::string_view country, region, regionCode;
  std::uint32_t groupIndex = 0;
  bool haveGroup = false;
  int zone = -1;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (zones.empty() && line[0] == '#')) continue;
    auto fields = SplitTabs(line);
    if (line[0] == '\t') {
      if (fields.size() >= 2 && fields[1] == "Z") {
        zones.assign(fields.begin() + 2, fields.end());
      } else if (fields.size() >= 4 && fields[1] == "R" && fields[2].size() == 2) {
        country = fields[2];
        region = fields[3];
        regionCode = fields.size() >= 5 ? fields[4] : std::string_view();
        groups.push_back({FoldForSearch(region), FoldForSearch(regionCode)});
        groupIndex = static_cast<std::uint32_t>(groups.size() - 1);
        haveGroup = true;
        zone = -1;
      } else {
        ++skipped;
      }
      continue;
    }
    Place p;
    std::int32_t lat = 0, lon = 0;
    int rank = 0;
    if (!haveGroup || fields.size() < 4 || fields.size() > 5 || fields[0].empty() ||
        !ParseNumber(fields[1], lat) || !ParseNumber(fields[2], lon) || !ParseNumber(fields[3], rank, 16) ||
        lat < -900000 || lat > 900000 || lon < -1800000 || lon > 1800000 || rank < 0 || rank > 15) {
      ++skipped;
      continue;
    }
    if (fields.size() == 5) {
      int z = -1;
      if (!ParseNumber(fields[4], z) || z < 0 || z >= static_cast<int>(zones.size())) {
        ++skipped;
        continue;
      }
      zone = z;
    }
    if (zone < 0) {
      ++skipped;
      continue;
    }
    p.name = fields[0];
    p.region = region;
    p.regionCode = regionCode;
    p.countryCode = country;
    p.zoneId = zones[zone];
    p.latitude = lat / 1e4;
    p.longitude = lon / 1e4;
    p.rank = rank;
    places.push_back(p);
    group.push_back(groupIndex);
  }
}

void PlaceIndex::Data::BuildNameIndex() {
  foldedAt.reserve(places.size());
  foldedLen.reserve(places.size());
  for (const Place& p : places) {
    std::string f = FoldForSearch(p.name);
    foldedAt.push_back(static_cast<std::uint32_t>(folded.size()));
    foldedLen.push_back(static_cast<std::uint32_t>(f.size()));
    folded += f;
  }
  byName.resize(places.size());
  for (std::uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(),
            [this](std::uint32_t a, std::uint32_t b) { return FoldedName(a) < FoldedName(b); });
}

PlaceIndex::PlaceIndex(std::string text) : d_(std::make_unique<Data>()) {
  d_->text = std::move(text);
  d_->Parse();
  d_->BuildNameIndex();
}
PlaceIndex::PlaceIndex(PlaceIndex&&) noexcept = default;
PlaceIndex& PlaceIndex::operator=(PlaceIndex&&) noexcept = default;
PlaceIndex::~PlaceIndex() = default;

std::size_t PlaceIndex::size() const { return d_->places.size(); }
std::size_t PlaceIndex::skippedLines() const { return d_->skipped; }
const Place& PlaceIndex::at(std::size_t i) const { return d_->places.at(i); }
const std::vector<std::string_view>& PlaceIndex::zoneIds() const { return d_->zones; }

std::vector<const Place*> PlaceIndex::Search(const PlaceQuery& query, std::size_t limit,
                                             const CountryNames& countries) const {
  const std::string city = FoldForSearch(query.city);
  const std::string region = FoldForSearch(query.region);
  const std::string country = FoldForSearch(query.country);
  if (city.empty() || limit == 0) return {};

  const Data& d = *d_;
  auto first = std::lower_bound(d.byName.begin(), d.byName.end(), std::string_view(city),
                                [&d](std::uint32_t i, std::string_view v) { return d.FoldedName(i) < v; });
  // Region and country are judged once per region group, not per place.
  std::vector<signed char> groupOk(d.groups.size(), -1);
  auto groupMatches = [&](std::uint32_t i) {
    signed char& ok = groupOk[d.group[i]];
    if (ok < 0) {
      const Data::Group& g = d.groups[d.group[i]];
      ok = (region.empty() || g.foldedCode == region || WordPrefix(g.foldedRegion, region)) &&
           countries.Matches(d.places[i].countryCode, country);
    }
    return ok == 1;
  };
  std::vector<std::uint32_t> hits;
  for (auto it = first; it != d.byName.end() && StartsWith(d.FoldedName(*it), city); ++it) {
    if (!groupMatches(*it)) continue;
    hits.push_back(*it);
  }

  auto better = [&d, &city](std::uint32_t a, std::uint32_t b) {
    const std::size_t la = d.foldedLen[a], lb = d.foldedLen[b];
    const bool exactA = la == city.size(), exactB = lb == city.size();
    if (exactA != exactB) return exactA;
    const Place& pa = d.places[a];
    const Place& pb = d.places[b];
    if (pa.rank != pb.rank) return pa.rank > pb.rank;
    if (la != lb) return la < lb;
    if (auto c = d.FoldedName(a).compare(d.FoldedName(b)); c != 0) return c < 0;
    return a < b;
  };
  const std::size_t n = std::min(limit, hits.size());
  std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(), better);
  std::vector<const Place*> out;
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) out.push_back(&d.places[hits[k]]);
  return out;
}

}  // namespace quillora::places
