/*
 * Checks the input window's contents before a reading and filters the keys typed into its boxes.
 * ValidateInput runs the name, longitude and latitude checks in a fixed order, then the date
 * check, and returns at the first failure with that failure's message, icon and control to focus.
 * DateValidation is the shared date check, and IsCalendarDate adds the month and day ranges that
 * the window's lists otherwise guarantee. The checked coordinate numbers reach the result only
 * when every check passes.
 */
#include "core/entry/input_validation.h"

#include "core/common/text.h"

namespace quillora {

// The five-digit cap keeps the sum within int, at most 99999. For example " 045 " trims to "045"
// and gives 45.
bool ParseBoxNumber(std::string_view text, int& value) {
  text = TrimSpaces(text);
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

namespace {

// A box with no number fails the same way as one out of range, so both "" and "180" in the
// longitude degrees give kLonDeg.
bool InRange(std::string_view text, int high, int& v) { return ParseBoxNumber(text, v) && v >= 0 && v <= high; }

ValidationResult Fail(std::string_view message, MessageIcon icon, InputControl focus) {
  return {false, message, icon, focus, {}};
}

}  // namespace

ValidationResult ValidateInput(const InputForm& form) {
  using namespace messages;
  CoordinateNumbers n;
  if (TrimSpaces(form.name).empty()) return Fail(kEnterName, MessageIcon::Error, InputControl::Name);
  if (!InRange(form.lonDeg, 179, n.lonDeg)) return Fail(kLonDeg, MessageIcon::Error, InputControl::LonDeg);
  if (!InRange(form.lonMin, 59, n.lonMin)) return Fail(kLonMin, MessageIcon::Error, InputControl::LonMin);
  if (!InRange(form.latDeg, 89, n.latDeg)) return Fail(kLatDeg, MessageIcon::Error, InputControl::LatDeg);
  if (!InRange(form.latMin, 59, n.latMin)) return Fail(kLatMin, MessageIcon::Error, InputControl::LatMin);
  // The date comes from lists, so a date failure keeps focus None instead of moving the focus.
  ValidationResult result = DateValidation(form.year, form.month, form.day);
  if (result.ok) result.coordinates = n;
  return result;
}

ValidationResult DateValidation(int year, int month, int day) {
  using namespace messages;
  // Only the day-of-month limit is tested here. For 2023, February 29 gives lastDay 28 because
  // 2023 is not a leap year, so the result is kBadFebruary.
  if (month == 2) {
    const int lastDay = IsLeapYear(year) ? 29 : 28;
    if (day > lastDay) return Fail(kBadFebruary, MessageIcon::Information, InputControl::None);
  }
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31)
    return Fail(kBadDay31, MessageIcon::Information, InputControl::None);
  return {};
}

bool IsCalendarDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && DateValidation(year, month, day).ok;
}

KeyFilterResult FilterCoordinateKey(char32_t code) {
  // Code 8 is backspace, let through so the box can still be edited.
  if ((code >= U'0' && code <= U'9') || code == 8) return {true, code, {}, MessageIcon::Error};
  return {false, 0, messages::kOnlyNumbers, MessageIcon::Error};
}

KeyFilterResult FilterNameKey(char32_t code) {
  // Lower-case letters become capitals by subtracting 32, so 'a' (97) becomes 'A' (65). Space, 13
  // and 8 pass unchanged.
  if (code >= U'a' && code <= U'z') return {true, code - 32, {}, MessageIcon::Information};
  if ((code >= U'A' && code <= U'Z') || code == 32 || code == 13 || code == 8)
    return {true, code, {}, MessageIcon::Information};
  return {false, 0, messages::kOnlyLetters, MessageIcon::Information};
}

}  // namespace quillora
