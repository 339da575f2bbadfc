#pragma once
// How much the birth time matters: how far the birth moment can move before
// the ascendant, the fastest-moving point of the chart, changes sign.
#include "core/astro/position_source.h"
#include "core/entry/birth_data.h"

namespace quillora {

// Each side is searched this many minutes at most; a span of this value
// means "at least this long".
inline constexpr int kMaxSpanMinutes = 240;

struct AscendantSpan {
  int earlier = 0;         // whole minutes earlier that keep the ascendant's sign, 0..kMaxSpanMinutes
  int later = 0;           // the same, later
  int earlierSign = -1;    // the sign one minute beyond `earlier`; -1 when earlier == kMaxSpanMinutes
  int laterSign = -1;      // the same, later

  bool operator==(const AscendantSpan&) const = default;
};

// The birth data moved by `minutes` (either sign) on the local clock: the
// same place, zone and daylight saving; the date changes when the time
// crosses midnight. Only for a date that exists in the calendar.
BirthData ShiftBirthMinutes(const BirthData& birth, int minutes);

// The first whole minute each way at which the ascendant's sign differs from
// the sign at the birth moment, less one, or kMaxSpanMinutes. Each minute's
// ascendant is the one the chart of ShiftBirthMinutes(birth, minutes) has in
// `source`; the answer is the one a minute-by-minute search gives. Below the
// polar circles it is found from where the figure puts the sign's edge, then
// checked on the two minutes around it (halving the four hours where those
// do not close it); nearer the poles minute by minute, passing over the
// minutes in which the ascendant cannot reach its sign's edge (nor, in Sky,
// jump to the opposite point).
AscendantSpan AscendantSignSpan(const EngineInput& input, PositionSource source);
// The same, for a chart already computed: `birthAscendantDeg` is the
// ascendant the chart holds for the birth.
AscendantSpan AscendantSignSpan(const BirthData& birth, ZoneOffset zone, double birthAscendantDeg,
                                PositionSource source);

}  // namespace quillora
