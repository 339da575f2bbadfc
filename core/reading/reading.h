#pragma once
// A complete reading as values: what the display window shows, what the
// report is written from and what the saved-reading file stores. Display
// texts are made from these values where they are shown (reading_texts.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/aspects/aspect_patterns.h"
#include "core/aspects/aspects.h"
#include "core/astro/birth_time_span.h"
#include "core/astro/engine.h"
#include "core/entry/birth_data.h"
#include "core/entry/input_validation.h"
#include "core/entry/months.h"

namespace quillora {

// A sign index field that has no sign: the chart could not be computed, or
// a table had no entry.
inline constexpr int kNoSign = -1;

// Sign index 0..11 of bodies 0..9 (ChartPositions order), or kNoSign.
using PlanetSigns = std::array<int, 10>;
// Whole ecliptic degree 0..359 of bodies 0..9, or -1 when not computed.
using PlanetDegrees = std::array<int, 10>;

// Planets by sign. Indexes are sign indexes, Aries first.
struct SignChart {
  std::array<std::int16_t, 12> SignPlanetCount{};  // over all ten planets
};

// Planets by house, counted from the ascendant's whole degree.
struct HouseReading {
  bool placed = false;  // false when the chart could not be computed
  std::array<std::int16_t, 12> HouseCount{};
  std::array<bool, 12> HouseOccupied{};
  std::array<int, 10> planetHouse{};  // 1..12, 0 when not placed
};

inline constexpr std::array<std::string_view, 12> HouseNames = {
    "First House", "Second House", "Third House",  "Fourth House",  "Fifth House",    "Sixth House",
    "Seventh House", "Eighth House", "Ninth House", "Tenth House", "Eleventh House", "Twelfth House"};

SignChart BuildSignChart(const PlanetSigns& planets);
// The house 1..12 of a whole ecliptic degree 0..359: thirty whole degrees
// each, counted from the ascendant's whole degree.
constexpr int HouseOfDegree(int eclipticDegree, int ascendantDegree) {
  return ((eclipticDegree - ascendantDegree + 360) % 360) / 30 + 1;
}
// `ascendantDegree` is the ascendant's whole ecliptic degree 0..359, or -1
// when there is none (nothing is placed then).
HouseReading BuildHouseReading(const PlanetDegrees& planets, int ascendantDegree);

struct Reading {
  BirthData birth;
  BirthZone zone;        // the list entry or exact offset the chart was computed with
  ChartPositions chart;   // its `source` says where every position of the reading comes from

  std::array<int, 11> bodySign{};  // sign index per ChartPositions index, kNoSign without a chart
  // Sky: the sign the Sun stood in. Classic: by calendar date (the date table).
  int sunSign = kNoSign;
  // The sign the Sun stood in, counted from the equinox of the date: Sky's
  // own Sun; in Classic the J2000 Sun moved by the precession since 2000.
  int sunSignOfDate = kNoSign;
  int lifeThemeSign = kNoSign;
  int midheavenSign = kNoSign;

  SignChart signs;
  HouseReading houses;

  // Per ChartPositions index: the stated error in degrees (accuracy.h), and
  // the sign across the nearer boundary when the position lies within it of
  // that boundary, else kNoSign.
  std::array<double, 11> statedErrorDeg{};
  std::array<int, 11> signAcrossEdge{};
  // Classic only: the classic ascendant is the setting point (beyond the polar
  // circles); signAcrossEdge then names the rising point's sign.
  bool ascendantIsSetting = false;
  // How far the birth time can move before the ascendant changes sign; all
  // zero without a chart.
  AscendantSpan ascendantSpan;

  PositionSource source() const { return chart.source; }

  // How the ten bodies, the ascendant and the MC stand to one another, and
  // the figures the bodies make; empty without a chart.
  AspectList aspects;
  std::vector<AspectPattern> patterns;

  int moonSign() const { return bodySign[1]; }
  int ascendantSign() const { return bodySign[10]; }
};

// The reading driver without its window steps: checks the form, copies it
// into BirthData, runs the engine and every interpretation step. A refused
// form gives the validation result and no reading. `previousZone` is kept
// when the form has no zone chosen.
struct ReadingOutcome {
  ValidationResult validation;
  std::optional<Reading> reading;
};
// `source` chooses where the positions come from.
ReadingOutcome RunReading(const InputForm& form, const BirthZone& previousZone = {},
                          PositionSource source = kDefaultPositionSource);

// The zone a reading of the form takes: its exact offset, else its list
// entry, else (nothing chosen) the previous reading's.
BirthZone ZoneOfForm(const InputForm& form, const BirthZone& previousZone);

// The BirthData copy a reading takes of a form that passed the checks, with
// the coordinates as the checks read them.
BirthData CopyBirthData(const InputForm& form, const CoordinateNumbers& checked);

// Every step of the driver that follows the engine, for a form that passed
// validation, the zone it used and the engine's chart. A chart that could not
// be computed leaves the fields that depend on it at kNoSign or 0.
Reading ReadingFromPositions(const InputForm& form, const BirthZone& zone, const ChartPositions& chart);
// The same from the copied birth data and the zone the chart used.
Reading ReadingFromChart(BirthData birth, BirthZone zone, const ChartPositions& chart);

}  // namespace quillora
