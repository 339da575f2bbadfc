#include "core/texts/texts.h"

#include <utility>

#include "core/texts/aspect_texts.h"

namespace quillora::texts {

namespace detail {
extern const Entry kEntries[];
extern const std::size_t kEntryCount;
}  // namespace detail

namespace {

// The generator writes the tables in this order, each in its canonical key
// order, so the typed lookups index straight into it.
constexpr std::size_t kKeywordsAt = 0;
constexpr std::size_t kMidheavenAt = 12;
constexpr std::size_t kHousesAt = 24;
constexpr std::size_t kPlanetsAt = 36;
constexpr std::size_t kPlanetInSignAt = 46;
constexpr std::size_t kAspectsAt = 130;

constexpr int kAspectPoints = 11;  // the ten bodies and the ascendant
constexpr int kAspectFamilies = 3;

bool ValidSign(int i) { return i >= 0 && i < 12; }

std::string_view At(std::size_t index) {
  return index < detail::kEntryCount ? detail::kEntries[index].text : std::string_view{};
}

}  // namespace

std::span<const Entry> AllEntries() { return {detail::kEntries, detail::kEntryCount}; }

std::string_view Lookup(std::string_view table, std::string_view key) {
  for (const Entry& e : AllEntries())
    if (e.table == table && e.key == key) return e.text;
  return {};
}

std::string_view MidheavenDescription(int midheavenSignIndex) {
  return ValidSign(midheavenSignIndex) ? At(kMidheavenAt + static_cast<std::size_t>(midheavenSignIndex)) : "";
}

std::string_view HouseDescription(int house) {
  return (house >= 1 && house <= 12) ? At(kHousesAt + static_cast<std::size_t>(house - 1)) : "";
}

std::string_view PlanetDescription(int body) {
  return (body >= 0 && body <= 9) ? At(kPlanetsAt + static_cast<std::size_t>(body)) : "";
}

std::string_view PlanetInSignText(int body, int signIndex) {
  if (body < 0 || body > 6 || !ValidSign(signIndex)) return {};
  return At(kPlanetInSignAt + static_cast<std::size_t>(body * 12 + signIndex));
}

std::string_view AspectParagraph(int firstBody, int secondBody, AspectFamily family) {
  int a = firstBody, b = secondBody;
  if (a > b) std::swap(a, b);
  const int f = static_cast<int>(family);
  if (a < 0 || b >= kAspectPoints || a == b || f >= kAspectFamilies) return {};
  // Pairs run (0,1), (0,2) .. (0,10), (1,2) ..; row a starts after the
  // (kAspectPoints - 1) + .. + (kAspectPoints - a) pairs of the rows before it.
  const int pair = a * (2 * kAspectPoints - a - 1) / 2 + (b - a - 1);
  return At(kAspectsAt + static_cast<std::size_t>(pair * kAspectFamilies + f));
}

std::string_view SignKeywordsText(int signIndex) {
  return ValidSign(signIndex) ? At(kKeywordsAt + static_cast<std::size_t>(signIndex)) : "";
}

}  // namespace quillora::texts
