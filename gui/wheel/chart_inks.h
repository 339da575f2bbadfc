#pragma once
// The colours charts are drawn in: from the window's palette on screen
// (light or dark desktops), black on white on paper.
#include <QColor>
#include <QPalette>

#include "core/aspects/aspects.h"

namespace quillora::ui {

// `share` (0..1) of `top` over `under`, opaque: a lighter or darker shade
// without translucency, which costs much more to draw.
QColor MixColours(const QColor& top, const QColor& under, double share);

// The colour of an aspect: harmonious aspects in blue, tense ones in red,
// conjunctions in the text colour, each light enough on a dark palette.
QColor AspectInk(AspectKind kind, const QPalette& palette);

struct ChartInks {
  QColor paper;       // the background; transparent leaves what is under it
  QColor ink;         // rings, glyphs, numbers
  QColor faint;       // ticks, house cusps, leader lines
  QColor band;        // the zodiac ring's fill
  QColor harmonious;  // aspect lines of the sextile and trine
  QColor tense;       // of the square and opposition

  // The palette's colours, for the window.
  static ChartInks FromPalette(const QPalette& palette);
  // Black on white, the aspect lines keeping their colours: for paper and
  // for pictures made without a window.
  static ChartInks BlackOnWhite();
};

}  // namespace quillora::ui
