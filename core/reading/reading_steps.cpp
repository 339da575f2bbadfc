/*
 * Builds the Reading value from an accepted form and the engine's chart. CopyBirthData copies the
 * form into BirthData with the checked coordinates, and ReadingFromChart fills every field that
 * depends on the chart only when the chart is ok: body signs and degrees, stated errors, edge
 * signs, the setting ascendant, the Sun of date, the ascendant span, aspects and patterns. The
 * sign chart, houses, Sun sign, life-theme sign and midheaven sign are then set in that order,
 * each of the last three from the one before.
 */
#include <array>
#include <utility>

#include "core/astro/accuracy.h"
#include "core/astro/precession.h"
#include "core/astro/time_base.h"
#include "core/astro/position_label.h"
#include "core/common/text.h"
#include "core/texts/texts.h"
#include "core/entry/life_theme.h"
#include "core/entry/signs.h"
#include "core/reading/reading.h"

namespace quillora {
// Numbers are narrowed to 16 bits, so callers pass a form that passed ValidateInput; the
// coordinates come from `checked`, not from the form's text.
BirthData CopyBirthData(const InputForm& form, const CoordinateNumbers& checked) {
  BirthData b;
  b.Name = form.name;
  b.Month = static_cast<std::int16_t>(form.month);
  b.Day = static_cast<std::int16_t>(form.day);
  b.Year = static_cast<std::int16_t>(form.year);
  b.Hour = static_cast<std::int16_t>(form.hour);
  b.Minute = static_cast<std::int16_t>(form.minute);
  b.LonDeg = static_cast<std::int16_t>(checked.lonDeg);
  b.LonMin = static_cast<std::int16_t>(checked.lonMin);
  b.LatDeg = static_cast<std::int16_t>(checked.latDeg);
  b.LatMin = static_cast<std::int16_t>(checked.latMin);
  b.East = form.east;
  b.South = form.south;
  b.DST = form.dst;
  b.City = std::string(TrimSpaces(form.city));
  b.State = std::string(TrimSpaces(form.state));
  b.Country = std::string(TrimSpaces(form.country));
  return b;
}

Reading ReadingFromPositions(const InputForm& form, const BirthZone& zone, const ChartPositions& chart) {
  // Validation runs again only to get the read coordinates, so the form must be one that passes
  // it.
  return ReadingFromChart(CopyBirthData(form, ValidateInput(form).coordinates), zone, chart);
}

Reading ReadingFromChart(BirthData birth, BirthZone zone, const ChartPositions& chart) {
  Reading r;
  r.birth = std::move(birth);
  r.zone = std::move(zone);
  r.chart = chart;
  // The defaults below stay in place when there is no chart: every sign kNoSign and every degree
  // -1.
  r.signAcrossEdge.fill(kNoSign);

  PlanetSigns planetSigns;
  PlanetDegrees planetDegrees;
  planetSigns.fill(kNoSign);
  planetDegrees.fill(-1);
  r.bodySign.fill(kNoSign);
  // Stays -1 without a chart, which makes BuildHouseReading return an unplaced reading.
  int ascendantDegree = -1;
  if (chart.ok()) {
    const UniversalTime ut = UniversalTimeOf(EngineInput{r.birth, r.zone.offset()});
    for (std::size_t i = 0; i < r.bodySign.size(); ++i) {
      const SignPosition p = ToSignPosition(chart.longitudeDeg[i]);
      r.bodySign[i] = p.sign;
      // Indexes below ten are planets; the last of the eleven positions is the ascendant, whose
      // degree anchors the houses.
      if (i < planetSigns.size()) {
        planetSigns[i] = p.sign;
        planetDegrees[i] = p.eclipticDegree();
      } else {
        ascendantDegree = p.eclipticDegree();
      }
      r.statedErrorDeg[i] = StatedErrorDeg(chart, static_cast<int>(i), ut);
      r.signAcrossEdge[i] = SignAcrossNearEdge(chart.longitudeDeg[i], p.sign, r.statedErrorDeg[i]);
    }
    if (chart.source == PositionSource::Classic &&
        ClassicAscendantIsSetting(ut, r.birth, chart.longitudeDeg[kAscendantIndex])) {
      r.ascendantIsSetting = true;
      // Names the opposite sign, six signs on: a setting point in sign 2 has its rising point in
      // sign 8.
      r.signAcrossEdge[kAscendantIndex] = (r.bodySign[kAscendantIndex] + 6) % kSignCount;
    }
    r.sunSignOfDate = chart.source == PositionSource::Sky
                          ? r.bodySign[0]
                          : ToSignPosition(NormalizeDegrees(chart.longitudeDeg[0] +
                                                            PrecessionSinceJ2000Deg(ut.daysSinceJ2000)))
                                .sign;
    r.ascendantSpan = AscendantSignSpan(r.birth, r.zone.offset(), chart.longitudeDeg[kAscendantIndex], chart.source);
    const AspectPoints points = MakeAspectPoints(chart.longitudeDeg, chart.speedDegPerDay, chart.midheavenDeg);
    // Quincunxes are found so the patterns can use them; the shown aspect list keeps only the
    // major ones.
    const AspectList withQuincunx = FindAspectsAmong(points, kAspectPointCount, true);
    r.aspects = MajorAspectsOf(withQuincunx);
    r.patterns = FindPatterns(points, withQuincunx);
  }
  r.signs = BuildSignChart(planetSigns);
  r.houses = BuildHouseReading(planetDegrees, ascendantDegree);

  // In Sky the Sun sign is the sign the Sun stood in; Classic keeps the
  // date table, wrong for about one birth in twenty-five near a change.
  r.sunSign = chart.source == PositionSource::Sky && chart.ok() ? r.bodySign[0]
                                                                : SunSignIndex(r.birth.Month, r.birth.Day).value_or(kNoSign);
  // Each of these reads the previous field, so the Sun sign has to be set first.
  r.lifeThemeSign = LifeThemeSignIndex(r.sunSign, r.birth.Hour).value_or(kNoSign);
  r.midheavenSign = MidheavenSignIndex(r.lifeThemeSign).value_or(kNoSign);
  return r;
}

}  // namespace quillora
