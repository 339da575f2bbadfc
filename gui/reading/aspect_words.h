#pragma once
// The words for aspects, motion and patterns as the windows show them,
// through the translations; in English they read as the report's.
#include <QCoreApplication>
#include <QString>

#include "core/aspects/aspect_patterns.h"
#include "core/aspects/aspects.h"
#include "core/aspects/motion.h"

namespace quillora::ui {

class AspectWords {
  Q_DECLARE_TR_FUNCTIONS(AspectWords)

 public:
  // "trine".
  static QString Name(AspectKind kind);
  // "Sun" .. "Pluto" as they are, "Ascendant", "MC".
  static QString Point(int point);
  // "Sun trine Moon, orb 2°08', applying".
  static QString Line(const Aspect& aspect);
  // "T-square: Mars opposite Saturn, both square Venus".
  static QString Pattern(const AspectPattern& pattern);
  // "retrograde" / "stationary", empty for direct motion.
  static QString Motion(quillora::Motion motion);
  // The mark after a position: "R" / "St", empty for direct motion.
  static QString Mark(quillora::Motion motion);
};

}  // namespace quillora::ui
