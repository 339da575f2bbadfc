// Elements from the Jet Propulsion Laboratory's "Keplerian elements for
// approximate positions of the major planets" (J2000 mean ecliptic and
// equinox, valid 1800 to 2050). No precession to the date, no nutation,
// aberration or light time.
#include "core/astro/planets.h"

#include <array>
#include <cmath>

#include "core/astro/angles.h"
#include "core/astro/ascendant.h"
#include "core/astro/engine.h"
#include "core/astro/moon.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

// Value at J2000 and rate per Julian century; angle rates in arc seconds.
struct ElementRow {
  double a, aRate;
  double e, eRate;
  double iDeg, iRate;
  double nodeDeg, nodeRate;
  double periDeg, periRate;
  double lDeg, lRate;
};

constexpr std::array<ElementRow, kPlanetCount> kElements{{
    {0.38709893, 0.00000066, 0.20563069, 0.00002527, 7.00487, -23.51, 48.33167, -446.30,
     77.45645, 573.57, 252.25084, 538101628.29},
    {0.72333199, 0.00000092, 0.00677323, -0.00004938, 3.39471, -2.86, 76.68069, -996.89,
     131.53298, -108.80, 181.97973, 210664136.06},
    {1.00000011, -0.00000005, 0.01671022, -0.00003804, 0.00005, -46.94, -11.26064, -18228.25,
     102.94719, 1198.28, 100.46435, 129597740.63},
    {1.52366231, -0.00007221, 0.09341233, 0.00011902, 1.85061, -25.47, 49.57854, -1020.19,
     336.04084, 1560.78, 355.45332, 68905103.78},
    {5.20336301, 0.00060737, 0.04839266, -0.00012880, 1.30530, -4.15, 100.55615, 1217.17,
     14.75385, 839.93, 34.40438, 10925078.35},
    {9.53707032, -0.00301530, 0.05415060, -0.00036762, 2.48446, 6.11, 113.71504, -1591.05,
     92.43194, -1948.89, 49.94432, 4401052.95},
    {19.19126393, 0.00152025, 0.04716771, -0.00019150, 0.76986, -2.09, 74.22988, -1681.40,
     170.96424, 1312.56, 313.23218, 1542547.79},
    {30.06896348, -0.00125196, 0.00858587, 0.00002510, 1.76917, -3.64, 131.72169, -151.25,
     44.97135, -844.43, 304.88003, 786449.21},
    {39.48168677, -0.00076912, 0.24880766, 0.00006465, 17.14175, 11.07, 110.30347, -37.33,
     224.06676, -132.25, 238.92881, 522747.90},
}};

constexpr double kKeplerToleranceRad = 1e-12;
// The iteration converges in a handful of steps for the table's
// eccentricities; the cap only stops a NaN from looping forever.
constexpr int kKeplerMaxSteps = 100;

double AngleRad(double valueDeg, double rateArcsec, double t) {
  return (valueDeg + rateArcsec * t / 3600) * kDegreesToRadians;
}

// Body index to ChartPositions index 0..9.
constexpr std::array<int, kPlanetCount> kChartSlot{2, 3, 0, 4, 5, 6, 7, 8, 9};

}  // namespace

namespace {

OrbitalElements ElementsAt(const ElementRow& row, double t) {
  OrbitalElements el;
  el.a = row.a + row.aRate * t;
  el.e = row.e + row.eRate * t;
  el.i = AngleRad(row.iDeg, row.iRate, t);
  el.node = AngleRad(row.nodeDeg, row.nodeRate, t);
  el.peri = AngleRad(row.periDeg, row.periRate, t);
  el.L = NormalizeRadians(AngleRad(row.lDeg, row.lRate, t));
  return el;
}

// Kepler's equation for several bodies at once, each iterated exactly as it
// would be alone. Each iteration waits on the last one's sine and division;
// interleaving the bodies lets the processor overlap those waits.
template <std::size_t N>
void SolveKeplerTogether(const std::array<double, N>& meanAnomalyRad, const std::array<double, N>& eccentricity,
                         std::array<double, N>& trueAnomalyRad) {
  std::array<double, N> ecc;
  std::array<bool, N> done{};
  for (std::size_t b = 0; b < N; ++b) {
    const double m = meanAnomalyRad[b];
    const double e = eccentricity[b];
    ecc[b] = m + e * std::sin(m) * (1 + e * std::cos(m));
  }
  for (int step = 0; step < kKeplerMaxSteps; ++step) {
    bool more = false;
    for (std::size_t b = 0; b < N; ++b) {
      if (done[b]) continue;
      const double m = meanAnomalyRad[b];
      const double e = eccentricity[b];
      const double previous = ecc[b];
      ecc[b] = previous - (previous - e * std::sin(previous) - m) / (1 - e * std::cos(previous));
      done[b] = std::fabs(previous - ecc[b]) <= kKeplerToleranceRad;
      more = more || !done[b];
    }
    if (!more) break;
  }
  for (std::size_t b = 0; b < N; ++b) {
    const double e = eccentricity[b];
    double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(ecc[b] / 2));
    if (v < 0) v += kTwoPi;
    trueAnomalyRad[b] = v;
  }
}

struct EclipticXY {
  double x = 0, y = 0;  // astronomical units, heliocentric
};

// Heliocentric place of a body from its elements and true anomaly.
EclipticXY HeliocentricXY(const OrbitalElements& p, double v) {
  const double r = p.a * (1 - p.e * p.e) / (1 + p.e * std::cos(v));
  const double u = v + p.peri - p.node;
  return {r * (std::cos(p.node) * std::cos(u) - std::sin(p.node) * std::sin(u) * std::cos(p.i)),
          r * (std::sin(p.node) * std::cos(u) + std::cos(p.node) * std::sin(u) * std::cos(p.i))};
}

// The Earth's orbit lies in the J2000 ecliptic: its node and inclination
// play no part.
EclipticXY EarthXY(const OrbitalElements& earth, double v) {
  const double r = earth.a * (1 - earth.e * earth.e) / (1 + earth.e * std::cos(v));
  return {r * std::cos(v + earth.peri), r * std::sin(v + earth.peri)};
}

// Longitude in degrees, 0..360, of a body at `body` seen from the Earth at
// `earth`.
double GeocentricLongitudeDeg(EclipticXY body, EclipticXY earth) {
  double lambdaDeg = DirectionAngle(body.y - earth.y, body.x - earth.x) * (180 / kPi);
  // A value below one turn stays as it is, so the remainder is only taken
  // when it can change something (never, for an angle from DirectionAngle).
  if (std::fabs(lambdaDeg) >= 360) lambdaDeg = ExactRemainder(lambdaDeg, 360.0);
  if (lambdaDeg < 0) lambdaDeg += 360;
  if (lambdaDeg >= 360) lambdaDeg -= 360;
  return lambdaDeg;
}

// Geocentric longitudes of the nine rows, the Earth row giving the Sun.
std::array<double, kPlanetCount> AllLongitudesDeg(double d) {
  const double t = d / 36525;
  std::array<OrbitalElements, kPlanetCount> elements;
  std::array<double, kPlanetCount> mean, eccentricity, trueAnomaly;
  for (std::size_t b = 0; b < elements.size(); ++b) {
    elements[b] = ElementsAt(kElements[b], t);
    mean[b] = NormalizeRadians(elements[b].L - elements[b].peri);
    eccentricity[b] = elements[b].e;
  }
  SolveKeplerTogether(mean, eccentricity, trueAnomaly);

  const EclipticXY earth = EarthXY(elements[kEarth], trueAnomaly[kEarth]);
  std::array<double, kPlanetCount> longitudes;
  for (std::size_t b = 0; b < elements.size(); ++b) {
    // The Earth row stands for the Sun: the Sun's place seen from the Earth.
    const EclipticXY place = b == kEarth ? EclipticXY{} : HeliocentricXY(elements[b], trueAnomaly[b]);
    longitudes[b] = GeocentricLongitudeDeg(place, earth);
  }
  return longitudes;
}

}  // namespace

std::optional<OrbitalElements> SetPlanetElements(int body, double d) {
  if (body < 0 || body >= kPlanetCount) return std::nullopt;
  return ElementsAt(kElements[static_cast<std::size_t>(body)], d / 36525);
}

double SolveKepler(double meanAnomalyRad, double e) {
  std::array<double, 1> v;
  SolveKeplerTogether<1>({meanAnomalyRad}, {e}, v);
  return v[0];
}

std::optional<double> PlanetLongitude(int body, double d) {
  if (body < 0 || body >= kPlanetCount) return std::nullopt;
  return AllLongitudesDeg(d)[static_cast<std::size_t>(body)];
}

namespace {

// A body's speed in degrees per day from its longitudes half an hour either
// side of the moment, across 0 Aries where it passes there.
double SpeedOverOneHour(double beforeDeg, double afterDeg) {
  return std::remainder(afterDeg - beforeDeg, 360.0) * 24;
}

// The mean ascending node of the Moon's orbit, Meeus, Astronomical Algorithms
// (2nd ed., 1998), eq. 47.7, T in Julian centuries from J2000 on the Moon's
// time base; its speed is the polynomial's derivative.
struct MeanNode {
  double longitudeDeg = 0;
  double speedDegPerDay = 0;
};
MeanNode MeanNodeAt(const UniversalTime& ut) {
  const double t = (ut.localJulianDay - 2451545 + ut.hours / 24 - 0.5) / 36525;
  const double deg = 125.0445479 - 1934.1362891 * t + 0.0020754 * t * t + t * t * t / 467441 -
                     t * t * t * t / 60616000;
  const double perCentury =
      -1934.1362891 + 2 * 0.0020754 * t + 3 * t * t / 467441 - 4 * t * t * t / 60616000;
  double reduced = std::fmod(deg, 360.0);
  if (reduced < 0) reduced += 360;
  return {reduced, perCentury / 36525};
}

ChartPositions ChartAt(const UniversalTime& ut, double eastLongitudeDeg, double moonDeg, double ascendantDeg) {
  ChartPositions chart;
  chart.source = PositionSource::Classic;
  if (!ut.dateExists) {
    chart.status = ChartStatus::DateNotInCalendar;
    return chart;
  }
  constexpr double kHalfHourDays = 1.0 / 48;
  const std::array<double, kPlanetCount> longitudes = AllLongitudesDeg(ut.daysSinceJ2000);
  const std::array<double, kPlanetCount> before = AllLongitudesDeg(ut.daysSinceJ2000 - kHalfHourDays);
  const std::array<double, kPlanetCount> after = AllLongitudesDeg(ut.daysSinceJ2000 + kHalfHourDays);
  for (std::size_t b = 0; b < longitudes.size(); ++b) {
    const auto slot = static_cast<std::size_t>(kChartSlot[b]);
    chart.longitudeDeg[slot] = longitudes[b];
    chart.speedDegPerDay[slot] = SpeedOverOneHour(before[b], after[b]);
  }
  chart.longitudeDeg[1] = moonDeg;
  UniversalTime moonTime = ut;
  moonTime.hours = ut.hours - 0.5;
  const double moonBefore = MoonLongitudeDeg(moonTime);
  moonTime.hours = ut.hours + 0.5;
  chart.speedDegPerDay[1] = SpeedOverOneHour(moonBefore, MoonLongitudeDeg(moonTime));
  chart.longitudeDeg[kAscendantIndex] = ascendantDeg;

  const ClassicMeridian meridian = ClassicMeridianAt(ut, eastLongitudeDeg);
  chart.midheavenDeg = MidheavenFromRamc(meridian.ramcDeg, meridian.epsDeg);
  const MeanNode node = MeanNodeAt(ut);
  chart.northNodeDeg = node.longitudeDeg;
  chart.northNodeSpeedDegPerDay = node.speedDegPerDay;
  return chart;
}

}  // namespace

ChartPositions CalcPlanets(const EngineInput& input, double moonDeg, double ascendantDeg) {
  return ChartAt(UniversalTimeOf(input), EastLongitudeDeg(input.birth), moonDeg, ascendantDeg);
}

ChartPositions ComputeClassicChart(const EngineInput& input) {
  const UniversalTime ut = UniversalTimeOf(input);
  return ChartAt(ut, EastLongitudeDeg(input.birth), MoonLongitudeDeg(ut), AscendantLongitudeDeg(ut, input.birth));
}

}  // namespace quillora
