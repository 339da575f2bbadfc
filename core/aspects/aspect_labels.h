#pragma once
// The words for aspects, motion and patterns that every place showing them
// shares: the reading window, the report and the companion.
#include <string>
#include <string_view>

#include "core/aspects/aspect_patterns.h"
#include "core/aspects/aspects.h"
#include "core/aspects/motion.h"

namespace quillora {

// "2°08'": whole degrees and arc minutes, truncated as positions are.
std::string OrbText(double orbDeg);

// "Sun trine Moon, orb 2°08', applying"; "exact" when the orb is zero.
std::string AspectLine(const Aspect& aspect);

// "Sun trine Moon": the pair and the aspect only.
std::string AspectPairText(const Aspect& aspect);

// "retrograde" / "stationary", empty for direct motion.
std::string_view MotionWord(Motion motion);
// The short mark shown after a position: "R" / "St", empty for direct motion.
std::string_view MotionMark(Motion motion);

// One line naming a pattern and its bodies:
//   "Grand trine: Sun, Jupiter and Neptune"
//   "T-square: Mars opposite Saturn, both square Venus and Jupiter"
//   "Grand cross: Sun opposite Saturn and Moon opposite Mars, each square the other two"
//   "Yod: Sun sextile Moon, both quincunx Pluto"
//   "Stellium in Leo: Sun, Mercury and Venus"
std::string PatternLine(const AspectPattern& pattern);

}  // namespace quillora
