#pragma once
// Sun and planets from mean Keplerian elements (mean ecliptic and equinox of
// J2000), seen from the Earth.
#include <optional>

namespace quillora {

// Body index of the element table; not the ChartPositions order.
enum PlanetIndex : int {
  kMercury = 0, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto,
};
inline constexpr int kPlanetCount = 9;

struct OrbitalElements {
  double a = 0;     // semi-major axis, astronomical units
  double e = 0;     // eccentricity
  double i = 0;     // inclination, radians
  double node = 0;  // longitude of the ascending node, radians
  double peri = 0;  // longitude of perihelion, radians
  double L = 0;     // mean longitude, radians, 0..2 pi
};

// Elements of body 0..8 at d days from 2000 January 1, 12h UT; nullopt for
// any other index.
std::optional<OrbitalElements> SetPlanetElements(int body, double d);

// True anomaly in radians, 0..2 pi, for mean anomaly meanAnomalyRad and
// eccentricity e below 1.
double SolveKepler(double meanAnomalyRad, double e);

// Geocentric ecliptic longitude in degrees, 0..360; body 2 (the Earth row)
// gives the Sun. nullopt for an index outside 0..8.
std::optional<double> PlanetLongitude(int body, double d);

}  // namespace quillora
