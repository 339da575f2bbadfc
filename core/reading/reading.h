#pragma once
// A complete reading as values: what the display window shows, what the
// report is written from and what the saved-reading file stores.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/astro/engine.h"
#include "core/entry/birth_data.h"
#include "core/entry/input_validation.h"
#include "core/entry/months.h"

namespace quillora {

using PlanetLabels = std::array<std::string, 10>;  // ChartPositions 0..9

// Planets by sign. Indexes are sign indexes, Aries first.
struct SignChart {
  std::array<std::string, 12> SignPlanetList;     // "/ Sun/ Mercury"
  std::array<std::int16_t, 12> SignPlanetCount{};  // over all ten planets
  std::array<std::string, 12> boxes;              // the list, or "Not Present" below two
};

// Planets by house, counted from the ascendant's whole degree.
struct HouseReading {
  bool placed = false;  // false when the ascendant label could not be read
  std::array<std::string, 12> boxes;             // houses 1..12: "/ Sun/ Venus" or empty
  std::array<std::int16_t, 12> HouseCount{};
  std::array<bool, 12> HouseOccupied{};
  std::array<std::string, 10> PlanetHouseName;  // "First House"; empty when not placed
  std::array<int, 10> planetHouse{};             // 1..12, 0 when not placed
};

inline constexpr std::array<std::string_view, 12> HouseNames = {
    "First House", "Second House", "Third House",  "Fourth House",  "Fifth House",    "Sixth House",
    "Seventh House", "Eighth House", "Ninth House", "Tenth House", "Eleventh House", "Twelfth House"};

// 30 x sign index + whole degree + 1 (1..360) for a label whose first six
// characters are two digits 00..29, a space and a known abbreviation.
std::optional<int> DegreeNumber(std::string_view label);

// The sign index named by characters 4 to 6 of a label.
std::optional<int> LabelSign(std::string_view label);

SignChart BuildSignChart(const PlanetLabels& planets);
HouseReading BuildHouseReading(const PlanetLabels& planets, std::string_view ascendantLabel);

struct Reading {
  BirthData birth;
  int zonePosition = kDefaultZonePosition;  // the list position used, for the saved-reading file
  ZoneOffset zone;
  ChartPositions positions;

  std::array<std::string, 12> chartCells;  // Aries..Pisces: "\r\nSun\r\nMercury"
  std::array<std::string, 11> BodyKeywords;  // 0..9 filled, 10 always empty
  std::string MoonSign;        // full names
  int moonSignPicture = 0;     // 1..12, 0 when unknown
  std::string SunSign;
  std::string AscendantSign;

  SignChart signs;
  HouseReading houses;

  std::string BirthSlot;       // "4am-6am"
  std::string LifeThemeKey;    // "Aries-4am-6am"
  std::string LifeThemeSign;
  std::string MidheavenSign;
  int midheavenPicture = 0;
  std::string_view midheavenText;
};

// The reading driver without its window steps: checks the form, copies it
// into BirthData, runs the engine and every interpretation step. A refused
// form gives the validation result and no reading. `previousZone` is kept
// when the form has no zone chosen.
struct ReadingOutcome {
  ValidationResult validation;
  std::optional<Reading> reading;
};
ReadingOutcome Reading_Driver(const InputForm& form, ZoneOffset previousZone = {});

// The BirthData copy a reading takes of the form (no validation).
BirthData CopyBirthData(const InputForm& form, ZoneOffset zone);

// Every step of the driver that follows the engine, for a form that passed
// validation, the zone offset it used and the engine's labels. A label whose
// sign cannot be read leaves the fields that depend on it empty or 0.
Reading ReadingFromPositions(const InputForm& form, ZoneOffset zone, const ChartPositions& positions);

}  // namespace quillora
