// The companion's own shortest-form double writer against std::to_chars,
// byte for byte: edge values, then seeded sweeps over the ranges it writes.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/shortest_double.h"

namespace quillora::cli {
namespace {

std::string Expected(double x) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

std::string Written(double x) {
  char text[48];
  char* const end = WriteShortestDouble(text, x);
  return std::string(text, end);
}

std::string Describe(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", x,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return text;
}

// Runs `count` values from `next` and stops after a few mismatches, so one
// fault does not bury the log.
template <typename Next>
void Sweep(const char* what, int count, Next&& next) {
  SCOPED_TRACE(what);
  int failures = 0;
  for (int i = 0; i < count && failures < 5; ++i) {
    const double x = next();
    const std::string expected = Expected(x);
    const std::string written = Written(x);
    if (written != expected) {
      ADD_FAILURE() << Describe(x) << ": wrote \"" << written << "\", std::to_chars \"" << expected << "\"";
      ++failures;
    }
  }
}

TEST(ShortestDouble, EdgeValuesMatchToChars) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {
      1, 2, 10, 100, 256, 359.99999999999994, 360, 359.5, 123.456, 0.1 + 0.2, 1.1 + 2.2, 0.3, 100.0 / 3,
      2.0 / 3 + 1, 9.999999999999998, 99.99999999999999, 999.9999999999999, 1.0000000000000002,
      // Whole numbers where "1e+05" is shorter than the digits, and where it is not.
      1e4, 1e5, 2e5, 120000, 123456, 1e6, 1.5e7, 1e14, 1e15, 9007199254740991.0, 9007199254740992.0,
      4503599627370495.5, 4503599627370497.0,
      // Two equally near shortest forms (…24.2 and …24.3): ties go to even.
      1125899906842624.25, 1125899906842624.75, 2251799813685247.75,
      // Either side of 0.1, 0.01 and 2^-9, where the digits after the point
      // start later or the general writer takes over; negatives; zero, out
      // of range and not finite.
      0.1, std::nextafter(0.1, 0.0), 0.01, std::nextafter(0.01, 0.0), 0.001953125, std::nextafter(0.001953125, 0.0),
      0.0019999999999999996, 0.002, 0.0099999999999999985, 0.099999999999999992, -0.05191408677153667,
      -0.0019, -12.583807489360327, 0.0, -0.0, 0.5, 0.999999999999999, std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min(), 1e-300, -1.0, -359.5, -0.1, 1e16, 1.2345e17, 1e300,
      std::numeric_limits<double>::max(), inf, -inf, std::numeric_limits<double>::quiet_NaN(),
      -std::numeric_limits<double>::quiet_NaN()};
  // Neighbours of powers of two (the narrower lower gap) and of ten.
  for (int e = 0; e <= 54; ++e) {
    const double p = std::ldexp(1.0, e);
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, inf)});
  }
  for (double p = 1; p <= 1e17; p *= 10) {
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, inf)});
  }
  // Whole and half degrees, and the short decimals of a tenth and hundredth.
  for (int i = 0; i <= 720; ++i) values.push_back(i * 0.5);
  for (int i = 0; i <= 3600; ++i) values.push_back(i / 10.0);
  for (int i = 0; i <= 36000; i += 7) values.push_back(i / 100.0);

  for (const double x : values) {
    SCOPED_TRACE(Describe(x));
    EXPECT_EQ(Written(x), Expected(x));
  }
}

TEST(ShortestDouble, SeededSweepsMatchToChars) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> degrees(0.0, 360.0);
  Sweep("uniform in [0, 360)", 1'000'000, [&] { return degrees(random); });

  // Every bit pattern equally likely: the last mantissa bits matter most.
  const auto fromBits = [&](int lowExponent, int highExponent) {
    const std::uint64_t mantissa = random() & ((std::uint64_t{1} << 52) - 1);
    const auto exponent =
        static_cast<std::uint64_t>(lowExponent + static_cast<int>(random() % (highExponent - lowExponent + 1)));
    return std::bit_cast<double>(((exponent + 1023) << 52) | mantissa);
  };
  Sweep("bit patterns in [1, 1024)", 600'000, [&] { return fromBits(0, 9); });
  Sweep("bit patterns in [1/4, 2^56)", 300'000, [&] { return fromBits(-2, 55); });
  // Daily motions: the slow planets' below 1, retrograde ones negative.
  Sweep("bit patterns in [2^-11, 1)", 600'000, [&] { return fromBits(-11, -1); });
  Sweep("negative bit patterns in (-2^16, -2^-11]", 300'000, [&] { return -fromBits(-11, 15); });

  // Few significant digits at every magnitude: long runs of trailing zeros,
  // whole numbers near the "1e+NN" switch, and ties between short forms.
  std::uniform_int_distribution<int> digits(1, 999999);
  std::uniform_int_distribution<int> power(-6, 16);
  Sweep("short decimals", 300'000, [&] { return digits(random) * std::pow(10.0, power(random)); });
}

TEST(ShortestDouble, TenThousandthsMatchToChars) {
  const auto check = [](double n) {
    char text[48];
    const std::string written(text, WriteTenThousandths(text, n));
    const std::string expected = Expected(n / 1e4);
    if (written == expected) return true;
    ADD_FAILURE() << "n = " << Describe(n) << ": wrote \"" << written << "\", std::to_chars \"" << expected << "\"";
    return false;
  };
  // Every orb to 20 degrees, where "5e-04" and "0.001" change places.
  for (int n = 0; n <= 200'000; ++n)
    if (!check(n)) return;
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 100'000; ++i)
    if (!check(static_cast<double>(random() % 2'000'000'000'000ULL))) return;
  for (const double n : {1e12 - 1, 1e12, 1e15, 1e17, -5.0, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
    if (!check(n)) return;
}

}  // namespace
}  // namespace quillora::cli
