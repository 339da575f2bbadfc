// The Moon's geocentric longitude (mean equinox of date) from its mean
// arguments and the first 25 rows of the periodic series for the longitude in
// Meeus, Astronomical Algorithms (1991), table 47.A. No nutation, no delta T.
#include <array>
#include <cmath>

#include "core/astro/moon.h"

#include "core/astro/engine.h"

namespace quillora {
namespace {

// One row of the series: coefficient (degrees, its sign included) times the
// sine of d*D + m*M + mp*M' + f*F, times E where the Sun's anomaly M is in
// it. Rows are summed in groups, in this order, as they always were.
struct Term {
  double coefficient;
  int d, m, mp, f;
  bool timesE;
  int group;
};

constexpr std::array<Term, 25> kTerms{{
    {6.288774, 0, 0, 1, 0, false, 0},   {1.274027, 2, 0, -1, 0, false, 0},  {0.658314, 2, 0, 0, 0, false, 0},
    {0.213618, 0, 0, 2, 0, false, 0},   {-0.185116, 0, 1, 0, 0, true, 0},   {-0.114332, 0, 0, 0, 2, false, 0},
    {0.058793, 2, 0, -2, 0, false, 1},  {0.057066, 2, -1, -1, 0, true, 1},  {0.053322, 2, 0, 1, 0, false, 1},
    {0.045758, 2, -1, 0, 0, true, 1},   {-0.040923, 0, 1, -1, 0, true, 1},  {-0.034720, 1, 0, 0, 0, false, 1},
    {-0.030383, 0, 1, 1, 0, true, 1},   {0.015327, 2, 0, 0, -2, false, 2},  {-0.012528, 0, 0, 1, 2, false, 2},
    {0.010980, 0, 0, 1, -2, false, 2},  {0.010675, 4, 0, -1, 0, false, 2},  {0.010034, 0, 0, 3, 0, false, 2},
    {0.008548, 4, 0, -2, 0, false, 3},  {-0.007888, 2, 1, -1, 0, true, 3},  {-0.006766, 2, 1, 0, 0, true, 3},
    {-0.005163, 1, 0, -1, 0, false, 3}, {0.004987, 1, 1, 0, 0, true, 3},    {0.004036, 2, -1, 1, 0, true, 3},
    {0.003994, 2, 0, 2, 0, false, 3},
}};

// Rates per Julian century, degrees.
constexpr double kMeanLongitudeRate = 481267.88134236;
constexpr double kElongationRate = 445267.1115168;
constexpr double kSunAnomalyRate = 35999.0502909;
constexpr double kMoonAnomalyRate = 477198.8676313;
constexpr double kLatitudeArgumentRate = 483202.0175273;

// d*D + m*M + mp*M' + f*F, left to right. A factor of 0 adds nothing, -1
// subtracts and 2 doubles, all exactly, so each row's argument has the bits
// of the expression it was once written as ("2 * d - mp").
double Argument(const Term& term, double d, double m, double mp, double f) {
  return ((term.d * d + term.m * m) + term.mp * mp) + term.f * f;
}

struct MeanArguments {
  double t, d, m, mp, f, e;
};
MeanArguments MeanArgumentsAt(const UniversalTime& ut) {
  const double t = (ut.localJulianDay - 2451545 + ut.hours / 24 - 0.5) / 36525;
  return {t,
          (297.8502042 + kElongationRate * t) * kDegreesToRadians,
          (357.5291092 + kSunAnomalyRate * t) * kDegreesToRadians,
          (134.9634114 + kMoonAnomalyRate * t) * kDegreesToRadians,
          (93.2720993 + kLatitudeArgumentRate * t) * kDegreesToRadians,
          1 - 0.002516 * t - 0.0000074 * (t * t)};
}

}  // namespace

MoonMotion MoonMotionAt(const UniversalTime& ut, bool withSpeed) {
  const MeanArguments a = MeanArgumentsAt(ut);
  const double meanLongitudeDeg = 218.3164591 + kMeanLongitudeRate * a.t;
  std::array<double, 4> groups{};
  double perCentury = kMeanLongitudeRate;
  for (const Term& term : kTerms) {
    const double argument = Argument(term, a.d, a.m, a.mp, a.f);
    // Adding a negative row is subtracting its size, exactly.
    double value = term.coefficient * std::sin(argument);
    if (term.timesE) value = value * a.e;
    groups[static_cast<std::size_t>(term.group)] += value;
    if (withSpeed) {
      // The row's derivative; the cosine comes with the sine in one call.
      const double argumentRate = (term.d * kElongationRate + term.m * kSunAnomalyRate +
                                   term.mp * kMoonAnomalyRate + term.f * kLatitudeArgumentRate) *
                                  kDegreesToRadians;
      const double rate = term.coefficient * std::cos(argument) * argumentRate;
      perCentury += term.timesE ? rate * a.e : rate;
    }
  }
  const double sum = groups[0] + groups[1] + groups[2] + groups[3];

  double lambdaDeg = ExactRemainder(meanLongitudeDeg + sum, 360.0);
  if (lambdaDeg < 0) lambdaDeg += 360;
  if (lambdaDeg >= 360) lambdaDeg -= 360;
  return {lambdaDeg, withSpeed ? perCentury / 36525 : 0};
}

double MoonLongitudeDeg(const UniversalTime& ut) { return MoonMotionAt(ut, false).longitudeDeg; }

double CalcMoon(const EngineInput& input) { return MoonLongitudeDeg(UniversalTimeOf(input)); }

}  // namespace quillora
