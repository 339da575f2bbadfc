#pragma once
// What the input window holds, and the checks it must pass before a reading.
#include <optional>
#include <string>
#include <string_view>

#include "core/entry/zones.h"

namespace quillora {

// The contents of the input window: box texts as typed and the values of the
// chosen list entries. Lists always hold a choice in the window.
struct InputForm {
  std::string name;     // txtName
  int month = 1;        // cboMonth, 1..12
  int day = 1;          // cboDate, 1..31
  int year = 1900;      // cboYear, 1900..2050
  int hour = 0;         // cboHH, 0..23
  int minute = 0;       // cboMM, 0..59
  int second = 0;       // cboSS, shown only
  std::string city;     // txtMCity
  std::string state;    // txtMState
  std::string country;  // txtMCountry
  std::string lonDeg;   // txtLonD
  std::string lonMin;   // txtLonM
  bool east = true;     // optLong
  std::string latDeg;   // txtLatD
  std::string latMin;   // txtLatM
  bool south = false;   // optLat
  int zonePosition = kDefaultZonePosition;  // cmbTimeZone, -1 when nothing is chosen
  // An offset the list lacks, chosen in the zone box instead of an entry;
  // zonePosition is then the nearest entry.
  std::optional<ExactZone> exactZone;
  bool dst = false;     // chkDST
};

enum class MessageIcon { Error, Information };

// The input window's controls that a message can send the focus to.
enum class InputControl { None, Name, LonDeg, LonMin, LatDeg, LatMin, City, State, Country };

// The coordinate boxes as the checks read them.
struct CoordinateNumbers {
  int lonDeg = 0, lonMin = 0, latDeg = 0, latMin = 0;
};

struct ValidationResult {
  bool ok = true;
  std::string_view message;  // exact text shown, empty when ok
  MessageIcon icon = MessageIcon::Error;
  InputControl focus = InputControl::None;  // None: focus stays where it is
  CoordinateNumbers coordinates;  // the numbers checked, when ok
};

// The checks in their fixed order; the first failure is reported.
ValidationResult ValidateInput(const InputForm& form);

// The date checks alone, with the window's own message: every way a date
// comes in (the window, a saved reading, the companion) answers an
// impossible date with it.
ValidationResult DateValidation(int year, int month, int day);
// The date exists in the (Gregorian) calendar.
bool IsCalendarDate(int year, int month, int day);

// A whole number typed into a coordinate box: digits only after trimming
// spaces, at most 5 of them. Anything else (empty, pasted text) has no number.
bool ParseBoxNumber(std::string_view text, int& value);

// Gregorian: divisible by 4, and not by 100 unless by 400.
bool IsLeapYear(int year);

// Key filters of the typed boxes. A key is let through (possibly replaced) or
// refused with a message.
struct KeyFilterResult {
  bool accepted = true;
  char32_t replacement = 0;  // the character that reaches the box
  std::string_view message;  // shown when refused
  MessageIcon icon = MessageIcon::Error;
};
KeyFilterResult FilterCoordinateKey(char32_t code);  // txtLonD, txtLonM, txtLatD, txtLatM
KeyFilterResult FilterNameKey(char32_t code);        // txtName

// The messages of the input window, exactly as shown.
namespace messages {
inline constexpr std::string_view kEnterName = "Please Enter Name";
inline constexpr std::string_view kLonDeg = "Please Enter Value Between 0 And 179 in the Degree of Longitude";
inline constexpr std::string_view kLonMin = "Please Enter Value Between 0 And 59 in the  Minute of Longitude";
inline constexpr std::string_view kLatDeg = "Please Enter Value Between 0 And 89 in the Degree of Latitude";
inline constexpr std::string_view kLatMin = "Please Enter Value Between 0 And 59 in the  Minute of Latitude";
inline constexpr std::string_view kBadFebruary = "Please Enter Correct Date Or Month!";
inline constexpr std::string_view kBadDay31 = "Please Enter Correct Date Or Month !";
inline constexpr std::string_view kOnlyNumbers = "Only Numbers Are Accepted";
inline constexpr std::string_view kOnlyLetters = "Please Enter only Letters";
inline constexpr std::string_view kEnterCity = "Please Enter City";
inline constexpr std::string_view kEnterState = "Please Enter State";
inline constexpr std::string_view kEnterCountry = "Please Enter Country";
}  // namespace messages

}  // namespace quillora
