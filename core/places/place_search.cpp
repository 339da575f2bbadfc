#include "core/places/place_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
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

// Into `fields`, which keeps its storage from line to line.
void SplitTabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return;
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

namespace {

// Appends the folded form of `text` to `out`, so that the index folds every
// name into one buffer.
void FoldInto(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  bool pendingSpace = false;
  auto put = [&](std::string_view piece) {
    if (pendingSpace && out.size() > start) out += ' ';
    pendingSpace = false;
    out += piece;
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The common case, plain ASCII, without decoding.
    if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z')) {
      if (pendingSpace && out.size() > start) out += ' ';
      pendingSpace = false;
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++i;
      continue;
    }
    if (b == ' ' || b == '-') {
      pendingSpace = true;
      ++i;
      continue;
    }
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
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  FoldInto(text, out);
  return out;
}

// --- Country names ----------------------------------------------------------

void CountryNames::Add(std::string_view code, std::string_view name) {
  auto it = byCode_.find(code);
  if (it == byCode_.end()) it = byCode_.emplace(std::string(code), Entry{std::string(name), {}}).first;
  std::string folded = FoldForSearch(name);
  if (!folded.empty()) it->second.folded.push_back(std::move(folded));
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

namespace {

constexpr std::uint32_t kOwnName = UINT32_MAX;
constexpr std::uint32_t kNone = UINT32_MAX;

// The first eight bytes of a folded name as a number that sorts as they do,
// so that most comparisons while sorting the names need no string compare.
std::uint64_t SortKey(std::string_view s) {
  std::uint64_t key = 0;
  for (std::size_t k = 0; k < 8; ++k)
    key = (key << 8) | (k < s.size() ? static_cast<unsigned char>(s[k]) : 0u);
  return key;
}

// The size field: the population, then a letter for the seat.
bool ParseSize(std::string_view s, Place& p) {
  Place::Seat seat = Place::Seat::None;
  if (!s.empty()) {
    switch (s.back()) {
      case 'c': seat = Place::Seat::Country; break;
      case 'a': seat = Place::Seat::Region; break;
      case 'b': seat = Place::Seat::District; break;
      default: break;
    }
  }
  if (seat != Place::Seat::None) s.remove_suffix(1);
  std::uint32_t population = 0;
  if (!ParseNumber(s, population)) return false;
  p.population = population;
  p.seat = seat;
  // Twice the decimal logarithm, rounded down: the least population of each rank.
  static constexpr std::uint32_t kRankFloor[] = {4,      10,      32,      100,      317,
                                                 1000,   3163,    10000,   31623,    100000,
                                                 316228, 1000000, 3162278, 10000000, 31622777};
  p.rank = static_cast<int>(std::upper_bound(std::begin(kRankFloor), std::end(kRankFloor), population) -
                            std::begin(kRankFloor));
  return true;
}

}  // namespace

struct PlaceIndex::Data {
  std::string owned;      // the table, when the index keeps its own copy
  std::string_view text;  // the table
  std::vector<Place> places;
  std::vector<std::uint32_t> group;  // per place: index into groups
  struct Group {
    std::string foldedRegion;
    std::string foldedCode;
  };
  std::vector<Group> groups;
  std::vector<std::string_view> zones;
  std::size_t skipped = 0;

  std::vector<std::string_view> others;  // every other name, place by place
  std::vector<std::uint32_t> othersAt;   // per place: its first in `others`
  std::vector<std::uint32_t> othersCount;

  // One entry per name, own or other, in folded-name order.
  struct Entry {
    std::uint64_t key;
    std::uint32_t foldedAt;  // into `folded`
    std::uint32_t foldedLen;
    std::uint32_t place;
    std::uint32_t other;  // into `others`, or kOwnName
  };
  std::string folded;  // every folded name, back to back
  std::vector<Entry> entries;

  std::string_view Folded(const Entry& e) const { return {folded.data() + e.foldedAt, e.foldedLen}; }
  void Parse();
  void BuildNameIndex();
};

void PlaceIndex::Data::Parse() {
  std::string_view all = text;
  std::string_view country, region, regionCode;
  std::uint32_t groupIndex = 0;
  bool haveGroup = false;
  bool afterPlace = false;  // the line before was a place: other names may follow
  int zone = -1;
  std::vector<std::string_view> fields;
  places.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')));
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (zones.empty() && line[0] == '#')) continue;
    SplitTabs(line, fields);
    const bool wasAfterPlace = afterPlace;
    afterPlace = false;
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
      } else if (fields.size() >= 3 && fields[1] == "A" && wasAfterPlace) {
        othersAt.back() = static_cast<std::uint32_t>(others.size());
        for (auto f = fields.begin() + 2; f != fields.end(); ++f)
          if (!f->empty()) others.push_back(*f);
        othersCount.back() = static_cast<std::uint32_t>(others.size() - othersAt.back());
      } else {
        ++skipped;
      }
      continue;
    }
    Place p;
    std::int32_t lat = 0, lon = 0;
    if (!haveGroup || fields.size() < 4 || fields.size() > 5 || fields[0].empty() ||
        !ParseNumber(fields[1], lat) || !ParseNumber(fields[2], lon) || !ParseSize(fields[3], p) ||
        lat < -900000 || lat > 900000 || lon < -1800000 || lon > 1800000) {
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
    places.push_back(p);
    group.push_back(groupIndex);
    othersAt.push_back(0);
    othersCount.push_back(0);
    afterPlace = true;
  }
}

void PlaceIndex::Data::BuildNameIndex() {
  entries.reserve(places.size() + others.size());
  folded.reserve(text.size() / 3);
  auto add = [this](std::string_view name, std::uint32_t place, std::uint32_t other) {
    const auto at = static_cast<std::uint32_t>(folded.size());
    FoldInto(name, folded);
    const auto len = static_cast<std::uint32_t>(folded.size() - at);
    if (len > 0 || other == kOwnName) entries.push_back({0, at, len, place, other});
  };
  for (std::uint32_t i = 0; i < places.size(); ++i) {
    add(places[i].name, i, kOwnName);
    for (std::uint32_t k = othersAt[i]; k < othersAt[i] + othersCount[i]; ++k) add(others[k], i, k);
  }
  for (Entry& e : entries) e.key = SortKey(Folded(e));
  // By the key first, a byte at a time from the last (a radix sort: this is
  // most of what the first search waits for), then each run of names that
  // share their first eight bytes by the whole name. The radix passes keep
  // the order of equal keys, so a place's own name stays before its others.
  std::vector<Entry> spare(entries.size());
  for (int shift = 0; shift < 64; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (const Entry& e : entries) ++start[((e.key >> shift) & 0xFF) + 1];
    if (std::any_of(start.begin(), start.end(), [&](std::size_t n) { return n == entries.size(); })) continue;
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const Entry& e : entries) spare[start[(e.key >> shift) & 0xFF]++] = e;
    entries.swap(spare);
  }
  auto byName = [this](const Entry& a, const Entry& b) {
    if (int c = Folded(a).compare(Folded(b)); c != 0) return c < 0;
    if (a.place != b.place) return a.place < b.place;
    return (a.other == kOwnName ? 0 : a.other + 1ull) < (b.other == kOwnName ? 0 : b.other + 1ull);
  };
  for (auto run = entries.begin(); run != entries.end();) {
    auto end = std::find_if(run, entries.end(), [&](const Entry& e) { return e.key != run->key; });
    if (end - run > 1 && run->foldedLen >= 8) std::sort(run, end, byName);
    run = end;
  }
}

PlaceIndex::PlaceIndex(std::unique_ptr<Data> data) : d_(std::move(data)) {
  d_->Parse();
  d_->BuildNameIndex();
}

PlaceIndex::PlaceIndex(std::string text) : PlaceIndex([&text] {
  auto data = std::make_unique<Data>();
  data->owned = std::move(text);
  data->text = data->owned;
  return data;
}()) {}

PlaceIndex PlaceIndex::OverBytes(std::string_view bytes) {
  auto data = std::make_unique<Data>();
  data->text = bytes;
  return PlaceIndex(std::move(data));
}
PlaceIndex::PlaceIndex(PlaceIndex&&) noexcept = default;
PlaceIndex& PlaceIndex::operator=(PlaceIndex&&) noexcept = default;
PlaceIndex::~PlaceIndex() = default;

std::size_t PlaceIndex::size() const { return d_->places.size(); }
std::size_t PlaceIndex::skippedLines() const { return d_->skipped; }
const Place& PlaceIndex::at(std::size_t i) const { return d_->places.at(i); }
const std::vector<std::string_view>& PlaceIndex::zoneIds() const { return d_->zones; }
std::span<const std::string_view> PlaceIndex::otherNames(std::size_t i) const {
  return std::span<const std::string_view>(d_->others).subspan(d_->othersAt.at(i), d_->othersCount.at(i));
}

std::vector<const Place*> PlaceIndex::Search(const PlaceQuery& query, std::size_t limit,
                                             const CountryNames& countries) const {
  std::vector<const Place*> out;
  for (const PlaceMatch& m : SearchMatches(query, limit, countries)) out.push_back(m.place);
  return out;
}

std::vector<PlaceMatch> PlaceIndex::SearchMatches(const PlaceQuery& query, std::size_t limit,
                                                  const CountryNames& countries) const {
  const std::string city = FoldForSearch(query.city);
  const std::string region = FoldForSearch(query.region);
  const std::string country = FoldForSearch(query.country);
  if (city.empty() || limit == 0) return {};

  const Data& d = *d_;
  auto first = std::lower_bound(d.entries.begin(), d.entries.end(), std::string_view(city),
                                [&d](const Data::Entry& e, std::string_view v) { return d.Folded(e) < v; });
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
  // Of a place's names that match, the one that ranks it: an exact one, then
  // its own name, then the shortest. Its own name is shown whenever it
  // matches ("New York City" for "new york", not "New York City (New York)").
  auto betterName = [&city](const Data::Entry& a, const Data::Entry& b) {
    const bool exactA = a.foldedLen == city.size(), exactB = b.foldedLen == city.size();
    if (exactA != exactB) return exactA;
    if ((a.other == kOwnName) != (b.other == kOwnName)) return a.other == kOwnName;
    return a.foldedLen < b.foldedLen;
  };
  struct Hit {
    const Data::Entry* best;
    bool ownMatched;
  };
  std::vector<Hit> hits;  // one per place
  std::vector<std::uint32_t> hitOf(d.places.size(), kNone);
  for (auto it = first; it != d.entries.end() && StartsWith(d.Folded(*it), city); ++it) {
    if (!groupMatches(it->place)) continue;
    std::uint32_t& slot = hitOf[it->place];
    if (slot == kNone) {
      slot = static_cast<std::uint32_t>(hits.size());
      hits.push_back({&*it, it->other == kOwnName});
      continue;
    }
    Hit& hit = hits[slot];
    if (betterName(*it, *hit.best)) hit.best = &*it;
    hit.ownMatched = hit.ownMatched || it->other == kOwnName;
  }

  auto better = [&d, &city](const Hit& ha, const Hit& hb) {
    const Data::Entry* a = ha.best;
    const Data::Entry* b = hb.best;
    const bool exactA = a->foldedLen == city.size(), exactB = b->foldedLen == city.size();
    if (exactA != exactB) return exactA;
    const Place& pa = d.places[a->place];
    const Place& pb = d.places[b->place];
    // Among exact names a place's own counts three times another name: the
    // big city known abroad by another name (Geneva for Genève, Bruges for
    // Brugge) outranks a small namesake, while Zaragoza still outranks
    // Tijuana, which GeoNames also calls so.
    if (exactA && (a->other == kOwnName) != (b->other == kOwnName)) {
      const double wa = a->other == kOwnName ? pa.population : pa.population / 3.0;
      const double wb = b->other == kOwnName ? pb.population : pb.population / 3.0;
      if (wa != wb) return wa > wb;
    }
    if (pa.population != pb.population) return pa.population > pb.population;
    if (pa.seat != pb.seat) return pa.seat > pb.seat;
    if (a->foldedLen != b->foldedLen) return a->foldedLen < b->foldedLen;
    if (auto c = d.Folded(*a).compare(d.Folded(*b)); c != 0) return c < 0;
    return a->place < b->place;
  };
  const std::size_t n = std::min(limit, hits.size());
  std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(), better);
  std::vector<PlaceMatch> out;
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Data::Entry& e = *hits[k].best;
    const bool own = hits[k].ownMatched || e.other == kOwnName;
    out.push_back({&d.places[e.place], own ? std::string_view() : d.others[e.other]});
  }
  return out;
}

}  // namespace quillora::places
