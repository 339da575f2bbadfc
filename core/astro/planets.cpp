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

// A place and how fast it moves, in astronomical units and units per day.
struct Motion {
  EclipticXY place;
  EclipticXY velocity;
};

// Radians per day from the table's arc seconds per Julian century.
double PerDayRad(double rateArcsec) { return rateArcsec / 3600 * kDegreesToRadians / 36525; }

// How fast the true anomaly and the distance change, from Kepler's second law,
// for an orbit whose mean anomaly moves `meanMotion` radians a day.
struct AnomalyRates {
  double trueAnomaly = 0;  // radians per day
  double distance = 0;     // astronomical units per day
};
AnomalyRates RatesAt(const OrbitalElements& p, double v, double meanMotion) {
  const double oneMinusE2 = 1 - p.e * p.e;
  const double k = 1 + p.e * std::cos(v);
  return {meanMotion * k * k / (oneMinusE2 * std::sqrt(oneMinusE2)),
          p.a * p.e * meanMotion * std::sin(v) / std::sqrt(oneMinusE2)};
}

// Heliocentric place of a body from its elements and true anomaly, and its
// velocity from the rates of its elements: speeds come with one evaluation
// instead of two more either side of the moment.
Motion HeliocentricMotion(const OrbitalElements& p, const ElementRow& row, double v) {
  const double r = p.a * (1 - p.e * p.e) / (1 + p.e * std::cos(v));
  const double u = v + p.peri - p.node;
  const double cosNode = std::cos(p.node), sinNode = std::sin(p.node);
  const double cosU = std::cos(u), sinU = std::sin(u), cosI = std::cos(p.i);
  const double x = cosNode * cosU - sinNode * sinU * cosI;
  const double y = sinNode * cosU + cosNode * sinU * cosI;
  const AnomalyRates rates = RatesAt(p, v, PerDayRad(row.lRate - row.periRate));
  const double uRate = rates.trueAnomaly + PerDayRad(row.periRate - row.nodeRate);
  const double nodeRate = PerDayRad(row.nodeRate);
  // d/du and d/dnode of the unit vector (x, y).
  const double xU = -cosNode * sinU - sinNode * cosU * cosI, yU = -sinNode * sinU + cosNode * cosU * cosI;
  return {{r * x, r * y},
          {rates.distance * x + r * (uRate * xU - nodeRate * y), rates.distance * y + r * (uRate * yU + nodeRate * x)}};
}

// The Earth's orbit lies in the J2000 ecliptic: its node and inclination
// play no part.
Motion EarthMotion(const OrbitalElements& earth, const ElementRow& row, double v) {
  const double r = earth.a * (1 - earth.e * earth.e) / (1 + earth.e * std::cos(v));
  const double w = v + earth.peri;
  const double cosW = std::cos(w), sinW = std::sin(w);
  const AnomalyRates rates = RatesAt(earth, v, PerDayRad(row.lRate - row.periRate));
  const double wRate = rates.trueAnomaly + PerDayRad(row.periRate);
  return {{r * cosW, r * sinW},
          {rates.distance * cosW - r * wRate * sinW, rates.distance * sinW + r * wRate * cosW}};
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

// Degrees per day that the longitude seen from the Earth changes.
double GeocentricSpeedDeg(const Motion& body, const Motion& earth) {
  const double dx = body.place.x - earth.place.x, dy = body.place.y - earth.place.y;
  const double vx = body.velocity.x - earth.velocity.x, vy = body.velocity.y - earth.velocity.y;
  return (dx * vy - dy * vx) / (dx * dx + dy * dy) * (180 / kPi);
}

// Geocentric longitudes of the nine rows, the Earth row giving the Sun, and
// (where `speedsDeg` is given) their speeds in degrees per day.
std::array<double, kPlanetCount> AllLongitudesDeg(double d, std::array<double, kPlanetCount>* speedsDeg = nullptr) {
  const double t = d / 36525;
  std::array<OrbitalElements, kPlanetCount> elements;
  std::array<double, kPlanetCount> mean, eccentricity, trueAnomaly;
  for (std::size_t b = 0; b < elements.size(); ++b) {
    elements[b] = ElementsAt(kElements[b], t);
    mean[b] = NormalizeRadians(elements[b].L - elements[b].peri);
    eccentricity[b] = elements[b].e;
  }
  SolveKeplerTogether(mean, eccentricity, trueAnomaly);

  const Motion earth = EarthMotion(elements[kEarth], kElements[kEarth], trueAnomaly[kEarth]);
  std::array<double, kPlanetCount> longitudes;
  for (std::size_t b = 0; b < elements.size(); ++b) {
    // The Earth row stands for the Sun: the Sun's place seen from the Earth.
    const Motion body = b == kEarth ? Motion{} : HeliocentricMotion(elements[b], kElements[b], trueAnomaly[b]);
    longitudes[b] = GeocentricLongitudeDeg(body.place, earth.place);
    if (speedsDeg) (*speedsDeg)[b] = GeocentricSpeedDeg(body, earth);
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

ChartPositions ChartAt(const UniversalTime& ut, double eastLongitudeDeg, MoonMotion moon, double ascendantDeg) {
  ChartPositions chart;
  chart.source = PositionSource::Classic;
  if (!ut.dateExists) {
    chart.status = ChartStatus::DateNotInCalendar;
    return chart;
  }
  std::array<double, kPlanetCount> speeds;
  const std::array<double, kPlanetCount> longitudes = AllLongitudesDeg(ut.daysSinceJ2000, &speeds);
  for (std::size_t b = 0; b < longitudes.size(); ++b) {
    const auto slot = static_cast<std::size_t>(kChartSlot[b]);
    chart.longitudeDeg[slot] = longitudes[b];
    chart.speedDegPerDay[slot] = speeds[b];
  }
  chart.longitudeDeg[1] = moon.longitudeDeg;
  chart.speedDegPerDay[1] = moon.speedDegPerDay;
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
  const UniversalTime ut = UniversalTimeOf(input);
  return ChartAt(ut, EastLongitudeDeg(input.birth), {moonDeg, MoonMotionAt(ut).speedDegPerDay}, ascendantDeg);
}

ChartPositions ComputeClassicChart(const EngineInput& input) {
  const UniversalTime ut = UniversalTimeOf(input);
  return ChartAt(ut, EastLongitudeDeg(input.birth), MoonMotionAt(ut), AscendantLongitudeDeg(ut, input.birth));
}

}  // namespace quillora
