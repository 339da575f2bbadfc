/*
 * Checks the birth-data form's validation and its per-key filters. Each case starts from a new
 * complete form, changes one or two fields and reads back the message, the icon and the control to
 * focus. Box errors carry the error icon and focus the offending box; impossible dates carry the
 * information icon and focus nothing. The name filter also answers with the information icon, the
 * coordinate filter with the error one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/entry/input_validation.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

// Returns a new form by value each call, so one case's edits never reach the next.
InputForm Valid() { return MinimalValidForm(); }

TEST(InputValidation, AcceptsACompleteForm) { EXPECT_TRUE(ValidateInput(Valid()).ok); }

TEST(InputValidation, BoxChecksWithMessageIconAndFocus) {
  using namespace messages;
  struct Case {
    const char* what;
    void (*edit)(InputForm&);
    std::string_view message;
    InputControl focus;
  };
  // Boxes are checked as text: blanks, letters, a minus sign and a decimal point all fail, as do
  // 180 longitude degrees, 90 latitude degrees and 60 minutes. The last case sets two bad fields
  // and shows the name is checked before longitude.
  const Case cases[] = {
      {"empty name", [](InputForm& f) { f.name = ""; }, kEnterName, InputControl::Name},
      {"spaces name", [](InputForm& f) { f.name = "   "; }, kEnterName, InputControl::Name},
      {"lon 180", [](InputForm& f) { f.lonDeg = "180"; }, kLonDeg, InputControl::LonDeg},
      {"lon empty", [](InputForm& f) { f.lonDeg = " "; }, kLonDeg, InputControl::LonDeg},
      {"lon pasted", [](InputForm& f) { f.lonDeg = "7a"; }, kLonDeg, InputControl::LonDeg},
      {"lon negative", [](InputForm& f) { f.lonDeg = "-1"; }, kLonDeg, InputControl::LonDeg},
      {"lon min 60", [](InputForm& f) { f.lonMin = "60"; }, kLonMin, InputControl::LonMin},
      {"lon min empty", [](InputForm& f) { f.lonMin = ""; }, kLonMin, InputControl::LonMin},
      {"lat 90", [](InputForm& f) { f.latDeg = "90"; }, kLatDeg, InputControl::LatDeg},
      {"lat min 60", [](InputForm& f) { f.latMin = "60"; }, kLatMin, InputControl::LatMin},
      {"lat min decimal", [](InputForm& f) { f.latMin = "5.5"; }, kLatMin, InputControl::LatMin},
      {"name first of several", [](InputForm& f) { f.name = ""; f.lonDeg = "999"; }, kEnterName, InputControl::Name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputForm f = Valid();
    c.edit(f);
    const ValidationResult r = ValidateInput(f);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.icon, MessageIcon::Error);
    EXPECT_EQ(r.focus, c.focus);
  }
}

// The largest values accepted: 179 degrees 59 minutes of longitude and 89 degrees of latitude.
TEST(InputValidation, RangeEdgesAreAccepted) {
  InputForm f = Valid();
  f.lonDeg = "179";
  f.lonMin = "59";
  f.latDeg = "89";
  f.latMin = "0";
  EXPECT_TRUE(ValidateInput(f).ok);
}

TEST(InputValidation, DateChecksUseTheGregorianLeapRule) {
  using namespace messages;
  struct Case {
    int day, month, year;
    std::string_view message;  // empty: accepted
  };
  // Days with no rule against them pass: 31 March is accepted, while 31 April, June, September and
  // November share their own message.
  const Case cases[] = {
      {29, 2, 1900, kBadFebruary},  // 1900 is not a leap year
      {29, 2, 2000, {}},
      {29, 2, 1904, {}},
      {29, 2, 1901, kBadFebruary},
      {30, 2, 2000, kBadFebruary},
      {31, 4, 1980, kBadDay31},
      {31, 6, 1980, kBadDay31},
      {31, 9, 1980, kBadDay31},
      {31, 11, 1980, kBadDay31},
      {31, 3, 1980, {}},
      {28, 2, 2050, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year));
    InputForm f = Valid();
    f.day = c.day;
    f.month = c.month;
    f.year = c.year;
    const ValidationResult r = ValidateInput(f);
    // An empty expected message means accepted, tying ok to the message being empty.
    EXPECT_EQ(r.ok, c.message.empty());
    EXPECT_EQ(r.message, c.message);
    if (!r.ok) {
      EXPECT_EQ(r.icon, MessageIcon::Information);
      EXPECT_EQ(r.focus, InputControl::None);
    }
  }
}

TEST(KeyFilters, CoordinateBoxesTakeDigitsAndBackspaceOnly) {
  // char32_t{8} is backspace; every other key here, including the carriage return 13 and the
  // control code 22, is refused with the same message.
  for (char32_t c : {U'0', U'5', U'9', char32_t{8}}) EXPECT_TRUE(FilterCoordinateKey(c).accepted);
  for (char32_t c : {U'-', U' ', U'.', U'a', U'Z', char32_t{13}, char32_t{22}, U'é'}) {
    const KeyFilterResult r = FilterCoordinateKey(c);
    EXPECT_FALSE(r.accepted) << static_cast<unsigned>(c);
    EXPECT_EQ(r.message, messages::kOnlyNumbers);
    EXPECT_EQ(r.icon, MessageIcon::Error);
  }
}

TEST(KeyFilters, NameTakesLettersAsCapitals) {
  // Lowercase letters come back as their capitals in replacement; capitals come back unchanged.
  EXPECT_EQ(FilterNameKey(U'j').replacement, U'J');
  EXPECT_EQ(FilterNameKey(U'Q').replacement, U'Q');
  EXPECT_TRUE(FilterNameKey(U' ').accepted);
  EXPECT_TRUE(FilterNameKey(char32_t{8}).accepted);
  EXPECT_EQ(FilterNameKey(char32_t{13}).replacement, char32_t{13});  // Enter passes unchanged
  // Digits, hyphen, apostrophe and letters beyond ASCII are refused, with the information icon
  // rather than the error icon the coordinate filter uses.
  for (char32_t c : {U'1', U'-', U'\'', U'é'}) {
    const KeyFilterResult r = FilterNameKey(c);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, messages::kOnlyLetters);
    EXPECT_EQ(r.icon, MessageIcon::Information);
  }
}

}  // namespace
}  // namespace quillora
