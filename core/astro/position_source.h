#pragma once
// Where a chart's positions come from: the sky as it stood (the Swiss
// Ephemeris, the default), or the program's classic formulas, kept as they
// always were for those who compare with readings made before.
#include <optional>
#include <string_view>

namespace quillora {

enum class PositionSource {
  Sky,      // apparent geocentric positions of the date from the Swiss Ephemeris
  Classic,  // the classic formulas: Sun and planets on the J2000 equinox
};

inline constexpr PositionSource kDefaultPositionSource = PositionSource::Sky;

// "sky" / "classic": the companion's flag values, record field and JSON texts.
inline constexpr std::string_view PositionSourceKey(PositionSource source) {
  return source == PositionSource::Classic ? "classic" : "sky";
}
inline constexpr std::optional<PositionSource> PositionSourceFromKey(std::string_view key) {
  if (key == "sky") return PositionSource::Sky;
  if (key == "classic") return PositionSource::Classic;
  return std::nullopt;
}

}  // namespace quillora
