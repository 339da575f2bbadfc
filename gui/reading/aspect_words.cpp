/*
 * Words the windows use for aspects, points, patterns and motion, all translated in the
 * "AspectWords" context. Line and Pattern build on Name and Point, so a change to a point or
 * aspect word shows in every sentence that uses it.
 */
#include "gui/reading/aspect_words.h"

#include "core/aspects/aspect_labels.h"
#include "core/entry/signs.h"
#include "gui/common/chart_words.h"

namespace quillora::ui {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// These entries are only marked for extraction; Name translates them. They are indexed by the
// AspectKind value, so their order must follow that enum.
constexpr const char* kNames[] = {
    QT_TRANSLATE_NOOP("AspectWords", "conjunction"), QT_TRANSLATE_NOOP("AspectWords", "sextile"),
    QT_TRANSLATE_NOOP("AspectWords", "square"),      QT_TRANSLATE_NOOP("AspectWords", "trine"),
    QT_TRANSLATE_NOOP("AspectWords", "opposition"),  QT_TRANSLATE_NOOP("AspectWords", "quincunx"),
};

// "Sun, Mercury and Venus": the pattern's bodies from `first` on.
QString NameList(const AspectPattern& pattern, int first) {
  QStringList names;
  for (int i = first; i < pattern.count; ++i) names << AspectWords::Point(pattern.bodies[static_cast<std::size_t>(i)]);
  // With one name, that name is returned alone, and with none the result is empty. Two names give
  // "Mars and Saturn".
  if (names.size() < 2) return names.join(QString());
  const QString last = names.takeLast();
  return AspectWords::tr("%1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

}  // namespace

QString AspectWords::Name(AspectKind kind) { return tr(kNames[static_cast<std::size_t>(kind)]); }

QString AspectWords::Point(int point) {
  // The ascendant and MC are tested before the body range. Any other index falls through to the
  // core's own point name.
  if (point == kAscendantIndex) return tr("Ascendant");
  if (point == kMidheavenPoint) return tr("MC");
  if (point >= 0 && point < kBodyCount) return ChartWords::Body(point);
  return FromUtf8(AspectPointName(point));
}

QString AspectWords::Line(const Aspect& aspect) {
  const QString orb = FromUtf8(OrbText(aspect.orbDeg));
  const QString pair = tr("%1 %2 %3").arg(Point(aspect.a), Name(aspect.kind), Point(aspect.b));
  // An orb of exactly 0 reads "exact" instead of applying or separating.
  if (aspect.orbDeg == 0) return tr("%1, orb %2, exact").arg(pair, orb);
  return aspect.applying ? tr("%1, orb %2, applying").arg(pair, orb) : tr("%1, orb %2, separating").arg(pair, orb);
}

QString AspectWords::Pattern(const AspectPattern& p) {
  const auto at = [&p](int i) { return Point(p.bodies[static_cast<std::size_t>(i)]); };
  switch (p.kind) {
    case PatternKind::GrandTrine: return tr("Grand trine: %1").arg(NameList(p, 0));
    // Bodies 0 and 1 are the opposed pair. NameList names the apex from body 2 on.
    case PatternKind::TSquare: return tr("T-square: %1 opposite %2, both square %3").arg(at(0), at(1), NameList(p, 2));
    case PatternKind::GrandCross:
      return tr("Grand cross: %1 opposite %2 and %3 opposite %4, each square the other two")
          .arg(at(0), at(1), at(2), at(3));
    case PatternKind::Yod: return tr("Yod: %1 sextile %2, both quincunx %3").arg(at(0), at(1), NameList(p, 2));
    case PatternKind::Stellium: {
      // The sign comes from the pattern's sign field, not from its bodies.
      return tr("Stellium in %1: %2").arg(ChartWords::Sign(p.sign), NameList(p, 0));
    }
  }
  // Reached only for a kind outside the cases above, which gives an empty line.
  return {};
}

QString AspectWords::Motion(quillora::Motion motion) {
  switch (motion) {
    case quillora::Motion::Retrograde: return tr("retrograde");
    case quillora::Motion::Stationary: return tr("stationary");
    case quillora::Motion::Direct: break;
  }
  // Direct motion has no word, so a label set from it shows nothing.
  return {};
}

QString AspectWords::Mark(quillora::Motion motion) {
  switch (motion) {
    case quillora::Motion::Retrograde: return tr("R");
    case quillora::Motion::Stationary: return tr("St");
    case quillora::Motion::Direct: break;
  }
  return {};
}

}  // namespace quillora::ui
