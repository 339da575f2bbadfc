#include "cli/shortest_double.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace quillora::cli {

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;
using u128 = unsigned __int128;

constexpr std::array<u64, 20> kPow10 = [] {
  std::array<u64, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// Decimal digits of 2^e for e in [0, 52]: a whole number in [2^e, 2^(e+1))
// has that many or one more.
constexpr std::array<int, 53> kDigitsOfPow2 = [] {
  std::array<int, 53> d{};
  for (int e = 0; e < 53; ++e) {
    const u64 v = u64{1} << e;
    int n = 1;
    while (n < 17 && v >= kPow10[static_cast<std::size_t>(n)]) ++n;
    d[static_cast<std::size_t>(e)] = n;
  }
  return d;
}();

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Eight digits of v < 10^8, leading zeros kept, in two independent halves.
void EightDigits(char* at, u32 v) {
  const u32 high = v / 10000;
  const u32 low = v % 10000;
  std::memcpy(at, kPairs + 2 * (high / 100), 2);
  std::memcpy(at + 2, kPairs + 2 * (high % 100), 2);
  std::memcpy(at + 4, kPairs + 2 * (low / 100), 2);
  std::memcpy(at + 6, kPairs + 2 * (low % 100), 2);
}

// floor(v / 2^s) for s in [1, 63], kept to its low 64 bits.
u64 ShiftDown(u128 v, int s) {
  return (static_cast<u64>(v >> 64) << (64 - s)) | (static_cast<u64>(v) >> s);
}

char* Fallback(char* out, double x) { return std::to_chars(out, out + 32, x).ptr; }

}  // namespace

// x = m * 2^e with m in [2^52, 2^53). In units of 2^-s (s = 54 - e) x is
// X = 4m, and every decimal in [X - 2, X + 2] reads back as x (the lower
// gap is half as wide when m = 2^52); the ends belong to x when m is even,
// since a reader rounds ties to even. Scaled by 10^D, with D fraction digits
// making 17 significant ones, that interval always holds a whole number;
// the shortest text is the one with the most trailing zeros, and among
// those the nearest to x, ties to even.
char* WriteShortestDouble(char* out, double x) {
  const u64 bits = std::bit_cast<u64>(x);
  // The digits of -x are those of x: speeds are negative while retrograde.
  if (bits >> 63) {
    *out = '-';
    return WriteShortestDouble(out + 1, -x);
  }
  const int biased = static_cast<int>(bits >> 52);
  // From 2^-9 (s stays below 64) to 2^53.
  if (biased < 1023 - 9 || biased >= 1023 + 53) return Fallback(out, x);
  const u64 m = (bits & ((u64{1} << 52) - 1)) | (u64{1} << 52);
  const int binaryExponent = biased - 1023;  // -9..52
  const int s = 54 - binaryExponent;         // 2..63

  int fracDigits;  // D
  if (binaryExponent >= 0) {
    const int guess = kDigitsOfPow2[static_cast<std::size_t>(binaryExponent)];
    fracDigits = 17 - guess - ((m >> (52 - binaryExponent)) >= kPow10[static_cast<std::size_t>(guess)] ? 1 : 0);
  } else {
    // Below 1, one more for each zero after the point. The doubles nearest
    // 0.1 and 0.01 lie above them, so these comparisons are exact.
    fracDigits = x >= 0.1 ? 17 : x >= 0.01 ? 18 : 19;
  }
  const u64 scale = kPow10[static_cast<std::size_t>(fracDigits)];
  const u128 center = static_cast<u128>(m << 2) * scale;
  const u128 up = 2 * static_cast<u128>(scale);
  const u128 down = m == (u64{1} << 52) ? u128{scale} : up;
  const u128 hi = center + up;
  const u128 lo = center - down;
  const u64 mask = (u64{1} << s) - 1;
  const bool inclusive = (m & 1) == 0;

  // a = ceil(lo / 2^s), b = floor(hi / 2^s), one further in where an
  // excluded end falls exactly on a whole number. All below 10^17.
  u64 a = ShiftDown(lo, s);
  if ((static_cast<u64>(lo) & mask) != 0 || !inclusive) ++a;
  u64 b = ShiftDown(hi, s);
  if ((static_cast<u64>(hi) & mask) == 0 && !inclusive) --b;

  // Largest k with a multiple of 10^k in [a, b]; ceil and floor by 10 may
  // be applied one step at a time. c follows x itself down, keeping the
  // first digit it drops and whether any later one was not zero.
  const u64 fractionBits = static_cast<u64>(center) & mask;
  u64 c = ShiftDown(center, s);
  u64 dropped = 0;
  bool nonzeroBelow = false;
  int k = 0;
  while (true) {
    const u64 a10 = (a + 9) / 10;
    const u64 b10 = b / 10;
    if (a10 > b10) break;
    a = a10;
    b = b10;
    nonzeroBelow = nonzeroBelow || dropped != 0;
    dropped = c % 10;
    c /= 10;
    ++k;
  }

  // Nearest multiple of 10^k to x itself, ties to even, kept inside [a, b].
  bool roundUp;
  if (k == 0) {
    const u64 half = u64{1} << (s - 1);
    roundUp = fractionBits > half || (fractionBits == half && (c & 1) != 0);
  } else {
    roundUp = dropped > 5 || (dropped == 5 && (nonzeroBelow || fractionBits != 0 || (c & 1) != 0));
  }
  c += roundUp ? 1 : 0;
  if (c < a) c = a;
  if (c > b) c = b;

  // c * 10^k lies in [10^15, 10^17), so c has 16 - k or 17 - k digits.
  const int count = 17 - k - (c < kPow10[static_cast<std::size_t>(16 - k)] ? 1 : 0);
  const int point = fracDigits - k;  // digits after the decimal point

  // The usual case, one to three digits before the point and twelve or more
  // after it, is written straight to `out` with stores only: loading bytes
  // just stored in smaller pieces waits until they reach the cache, which
  // cost this function half its time. The fraction's last sixteen digits go
  // first; their leading zeros fall where the point and the whole part then
  // go.
  if (point >= 12 && point <= 16) {
    const int intLength = count - point;
    if (intLength >= 1 && intLength <= 3 && intLength + 1 + point >= 16) {
      // The whole part is x's own, or one more where the digits rounded up
      // into it: no division by a power of ten known only here.
      const u64 unit = kPow10[static_cast<std::size_t>(point)];
      u64 whole = m >> (52 - binaryExponent);
      u64 fraction = c - whole * unit;
      if (fraction >= unit) ++whole, fraction -= unit;
      char* const dot = out + intLength;
      char* const block = dot + 1 + point - 16;
      EightDigits(block, static_cast<u32>(fraction / 100000000));
      EightDigits(block + 8, static_cast<u32>(fraction % 100000000));
      *dot = '.';
      const auto w = static_cast<u32>(whole);
      if (intLength == 3) {
        out[0] = static_cast<char>('0' + w / 100);
        std::memcpy(out + 1, kPairs + 2 * (w % 100), 2);
      } else if (intLength == 2) {
        std::memcpy(out, kPairs + 2 * w, 2);
      } else {
        out[0] = static_cast<char>('0' + w);
      }
      return dot + 1 + point;
    }
  }

  // Otherwise all 17 digits with leading zeros at digits[16..33), then
  // fixed-size copies, which cost less than copies of the exact lengths.
  char digits[56] = {};
  const u64 top = c / 100000000;
  digits[16] = static_cast<char>('0' + top / 100000000);
  EightDigits(digits + 17, static_cast<u32>(top % 100000000));
  EightDigits(digits + 25, static_cast<u32>(c % 100000000));
  const char* const first = digits + 33 - count;

  char text[64] = {};
  int length;
  if (point <= 0) {
    // A whole number: scientific form wins where strictly shorter ("1e+05").
    length = count - point;
    const int scientificLength = (count == 1 ? 1 : count + 1) + 4;
    if (scientificLength < length) return Fallback(out, x);
    std::memcpy(text, first, 16);
    std::memset(text + count, '0', 16);
  } else if (count > point) {
    const int intLength = count - point;
    std::memcpy(text, first, 16);
    text[intLength] = '.';
    std::memcpy(text + intLength + 1, first + intLength, 16);
    length = count + 1;
  } else {
    // Below 1: "0." and the zeros before the digits, at most two here, so
    // the fixed form is never longer than the scientific one.
    std::memcpy(text, "0.000", 5);
    std::memcpy(text + 2 + point - count, first, 17);
    length = 2 + point;
  }
  std::memcpy(out, text, 32);
  return out + length;
}

// Below 1e15 no other decimal as short reads back as the same double, so
// the shortest text is n's digits with the point put in and the trailing
// zeros dropped ("2.13", "0.0015", "7"), except below 0.001, where
// "5e-04" is shorter and the general writer serves.
char* WriteTenThousandths(char* out, double n) {
  if (!(n >= 10 && n < 1e12)) return WriteShortestDouble(out, n / 1e4);
  const auto whole = static_cast<u64>(n);
  char* at = std::to_chars(out, out + 20, whole / 10000).ptr;
  auto fraction = static_cast<u32>(whole % 10000);
  if (fraction == 0) return at;
  *at++ = '.';
  int digits = 4;
  while (fraction % 10 == 0) fraction /= 10, --digits;
  for (int i = digits - 1; i >= 0; --i, fraction /= 10) at[i] = static_cast<char>('0' + fraction % 10);
  return at + digits;
}

}  // namespace quillora::cli
