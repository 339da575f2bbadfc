/*
 * Builds the shared display strings for aspects, motion and patterns. Names come from
 * AspectPointName and from the rule table through RuleOf. PatternLine picks a sentence shape by
 * the pattern's kind and relies on its bodies being ordered by role.
 */
#include "core/aspects/aspect_labels.h"

#include <cmath>

#include "core/entry/signs.h"

namespace quillora {

namespace {

void AppendTwoDigits(std::string& out, int value) {
  // Only right for 0..99; minutes from OrbText are 0..59.
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

std::string_view Name(const AspectPattern& pattern, int i) {
  return AspectPointName(pattern.bodies[static_cast<std::size_t>(i)]);
}

// "Sun, Mercury and Venus": the pattern's bodies from `first` on.
void AppendNameList(std::string& out, const AspectPattern& pattern, int first = 0) {
  for (int i = first; i < pattern.count; ++i) {
    // Puts " and " before the last name and ", " before the others. For example, first = 2 over
    // Mars, Saturn, Venus and Jupiter gives "Venus and Jupiter".
    if (i > first) out += i + 1 == pattern.count ? " and " : ", ";
    out += Name(pattern, i);
  }
}

}  // namespace

std::string OrbText(double orbDeg) {
  const double a = std::fabs(orbDeg);
  const int degrees = static_cast<int>(a);
  // Truncates instead of rounding, and fabs drops the sign: an orb of 2.14 gives 2 degrees, and
  // 0.14 × 60 = 8.4 gives 8 minutes, so "2°08'".
  const int minutes = static_cast<int>((a - degrees) * 60);
  std::string out = std::to_string(degrees);
  out += "\u00B0";
  AppendTwoDigits(out, minutes);
  out += '\'';
  return out;
}

std::string AspectPairText(const Aspect& aspect) {
  std::string out(AspectPointName(aspect.a));
  out += ' ';
  out += RuleOf(aspect.kind).name;
  out += ' ';
  out += AspectPointName(aspect.b);
  return out;
}

std::string AspectLine(const Aspect& aspect) {
  std::string out = AspectPairText(aspect);
  out += ", orb ";
  out += OrbText(aspect.orbDeg);
  // Only an orb of exactly zero reads "exact"; any other orb follows the applying flag.
  out += aspect.orbDeg == 0 ? ", exact" : aspect.applying ? ", applying" : ", separating";
  return out;
}

std::string_view MotionWord(Motion motion) {
  switch (motion) {
    case Motion::Retrograde: return "retrograde";
    case Motion::Stationary: return "stationary";
    case Motion::Direct: break;
  }
  // Direct motion returns an empty view, so callers print nothing for it.
  return {};
}

std::string_view MotionMark(Motion motion) {
  switch (motion) {
    case Motion::Retrograde: return "R";
    case Motion::Stationary: return "St";
    case Motion::Direct: break;
  }
  return {};
}

std::string PatternLine(const AspectPattern& pattern) {
  std::string out;
  const auto pair = [&](int first, std::string_view how, int second) {
    out += Name(pattern, first);
    out += how;
    out += Name(pattern, second);
  };
  switch (pattern.kind) {
    case PatternKind::GrandTrine:
      out = "Grand trine: ";
      AppendNameList(out, pattern);
      break;
    case PatternKind::TSquare:
      out = "T-square: ";
      // Bodies 0 and 1 are the opposition; bodies 2 onward are the apexes.
      pair(0, " opposite ", 1);
      out += ", both square ";
      AppendNameList(out, pattern, 2);
      break;
    case PatternKind::GrandCross:
      out = "Grand cross: ";
      pair(0, " opposite ", 1);
      out += " and ";
      pair(2, " opposite ", 3);
      out += ", each square the other two";
      break;
    case PatternKind::Yod:
      out = "Yod: ";
      pair(0, " sextile ", 1);
      out += ", both quincunx ";
      AppendNameList(out, pattern, 2);
      break;
    case PatternKind::Stellium:
      out = "Stellium in ";
      // A sign outside 0..11 leaves the name out, giving "Stellium in : " followed by the bodies.
      if (pattern.sign >= 0 && pattern.sign < kSignCount) out += Signs[static_cast<std::size_t>(pattern.sign)].name;
      out += ": ";
      AppendNameList(out, pattern);
      break;
  }
  return out;
}

}  // namespace quillora
