/*
 * Picks chart colours: a palette counts as dark when its base lightness is under 128, which
 * lightens the aspects' blue and red and doubles the band's share of ink.
 */
#include "gui/wheel/chart_inks.h"

namespace quillora::ui {
namespace {

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

QColor Harmonious(bool dark) { return dark ? QColor(0x7a, 0xb0, 0xff) : QColor(0x1a, 0x56, 0xb8); }
QColor Tense(bool dark) { return dark ? QColor(0xff, 0x7a, 0x7a) : QColor(0xb8, 0x1c, 0x1c); }

}  // namespace

// A plain weighted average per channel with alpha dropped: share 0.5 of black over white gives
// grey (0.5, 0.5, 0.5).
QColor MixColours(const QColor& top, const QColor& under, double share) {
  return QColor::fromRgbF(static_cast<float>(top.redF() * share + under.redF() * (1 - share)),
                          static_cast<float>(top.greenF() * share + under.greenF() * (1 - share)),
                          static_cast<float>(top.blueF() * share + under.blueF() * (1 - share)));
}

QColor AspectInk(AspectKind kind, const QPalette& palette) {
  const bool dark = IsDark(palette);
  // Conjunctions fall out of the switch to the palette's text colour.
  switch (FamilyOf(kind)) {
    case texts::AspectFamily::Harmonious: return Harmonious(dark);
    case texts::AspectFamily::Tense: return Tense(dark);
    case texts::AspectFamily::Conjunction: break;
  }
  return palette.color(QPalette::Text);
}

ChartInks ChartInks::FromPalette(const QPalette& palette) {
  const bool dark = IsDark(palette);
  const QColor paper = palette.color(QPalette::Base);
  const QColor ink = palette.color(QPalette::Text);
  // Faint is always half ink and half paper; the band takes 14% ink on a dark base and 7% on a
  // light one.
  return {paper, ink, MixColours(ink, paper, 0.5), MixColours(ink, paper, dark ? 0.14 : 0.07), Harmonious(dark), Tense(dark)};
}

ChartInks ChartInks::BlackOnWhite() {
  const QColor white(Qt::white), black(Qt::black);
  return {white, black, MixColours(black, white, 0.5), MixColours(black, white, 0.07), Harmonious(false), Tense(false)};
}

}  // namespace quillora::ui
