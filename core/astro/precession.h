#pragma once
// How far the equinox has moved since 2000. The classic formulas give the Sun
// and planets for the fixed J2000 equinox; the sky of a birth date is counted
// from that date's equinox, which differs from it by this much.

namespace quillora {

// General precession in longitude p_A in arc seconds, T in Julian centuries
// from J2000: p_A = 5028.796195 T + 1.1054348 T^2 (the leading terms of the
// IAU 2006 precession, Capitaine, Wallace & Chapront 2003, as given in the
// IERS Conventions 2010, chapter 5). The higher terms stay below 0.0001"
// between 1900 and 2100.
double GeneralPrecessionArcsec(double julianCenturies);

// The precession in degrees for a moment `daysSinceJ2000` days from
// 2000 January 1.5 (negative before it). The formula's T counts terrestrial
// time; universal time is used as is, since the difference (about a minute)
// moves the result by less than 0.000001 degrees.
double PrecessionSinceJ2000Deg(double daysSinceJ2000);

}  // namespace quillora
