#pragma once
// The flags of one birth record, shared by `chart` and `report`: they fill
// the same record structure as a JSON line, built by the same rules.
#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/birth_record.h"
#include "core/astro/sky.h"
#include "core/reading/reading.h"

namespace quillora::cli {

struct RecordFlags {
  std::string name, city, state, country, zone, lon, lat, place, tzId, utcOffset;
  std::string positions = std::string(PositionSourceKey(kDefaultPositionSource));
  std::string removedFrame;
  CLI::Option* frameOption = nullptr;
  std::string ephemerisFolder = kDefaultEphemerisFolder;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0;
  bool dst = false, noDst = false;
  std::vector<CLI::Option*> all;
  CLI::Option* nameOption = nullptr;
  CLI::Option* monthOption = nullptr;
  CLI::Option* dayOption = nullptr;
  CLI::Option* yearOption = nullptr;
  CLI::Option* hourOption = nullptr;
  CLI::Option* minuteOption = nullptr;
  CLI::Option* cityOption = nullptr;
  CLI::Option* stateOption = nullptr;
  CLI::Option* countryOption = nullptr;
  CLI::Option* lonOption = nullptr;
  CLI::Option* latOption = nullptr;
  CLI::Option* zoneOption = nullptr;
  CLI::Option* placeOption = nullptr;
  CLI::Option* tzOption = nullptr;
  CLI::Option* utcOffsetOption = nullptr;
  CLI::Option* dstOption = nullptr;
  CLI::Option* noDstOption = nullptr;

  void AddTo(CLI::App& command);
  bool AnyGiven() const;
  PositionSource Source() const { return PositionSourceFromKey(positions).value_or(kDefaultPositionSource); }
  // Before any chart: a flag that is no longer read is a usage error (its
  // message, or ""); the engine is pointed at the data files, and their
  // absence said once.
  std::string Prepare(std::ostream& err) const;
  // The record the flags give, or why they give none (`malformed` for flags
  // that cannot be read, a usage error).
  ParsedRecord Record() const;
};

// A list position "0".."70", or the exact text of a zone list entry; -1 if neither.
int ParseZone(std::string_view text);

// The reading of the record given by flags; otherwise prints why there is
// none and sets `status`. `place`, when given, receives the place looked up.
std::optional<Reading> ReadingFromFlags(const RecordFlags& flags, std::ostream& err, int& status,
                                        const places::Place** place = nullptr);

}  // namespace quillora::cli
