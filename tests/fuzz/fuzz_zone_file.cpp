// The time-zone file reader on any bytes: a file that parses answers for any
// moment and any local time without fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/places/zone_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillora::tz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<ZoneFile> zone = ZoneFile::Parse(bytes);
  if (!zone) return 0;
  // Any moment of the centuries a birth can be charted in, and around them.
  std::int64_t moment = 0;
  std::memcpy(&moment, data, std::min(size, sizeof moment));
  moment %= std::int64_t{20000000000};
  for (const std::int64_t t : {moment, std::int64_t{0}, std::int64_t{-2208988800}, std::int64_t{4102444800}})
    zone->At(t);
  for (const LocalTime local : {LocalTime{1900, 1, 1, 0, 0}, LocalTime{1980, 3, 30, 2, 30},
                                LocalTime{2050, 12, 31, 23, 59}}) {
    ReadingsOfLocalTime(*zone, local);
    OffsetsAround(*zone, local);
  }
  return 0;
}
