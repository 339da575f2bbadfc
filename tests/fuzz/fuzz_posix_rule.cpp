// The POSIX rule of a zone file's footer on any text: a rule that parses
// gives, at any moment, its standard or its daylight offset.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/places/zone_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillora::tz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<PosixRule> rule = PosixRule::Parse(text);
  if (!rule) return 0;
  // Any moment of the centuries a birth can be charted in, and around them.
  std::int64_t moment = 0;
  std::memcpy(&moment, data, std::min(size, sizeof moment));
  moment %= std::int64_t{20000000000};
  for (const std::int64_t t : {moment, std::int64_t{0}, std::int64_t{-2208988800}, std::int64_t{4102444800}}) {
    const Offset offset = rule->At(t);
    const bool known = offset.utcSeconds == rule->standardSeconds ||
                       (rule->hasDaylight && offset.utcSeconds == rule->daylightSeconds);
    if (!known) __builtin_trap();
  }
  return 0;
}
