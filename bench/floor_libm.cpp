// No <cmath> here: these definitions take the place of its functions.
#include "bench/floor_libm.h"

#include <dlfcn.h>

namespace quillora::bench {
namespace {

LibmCalls* g_calls = nullptr;

void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

Unary Real(LibmFunction f) {
  static Unary table[kLibmFunctionCount] = {};
  // Looked up on each function's first call and cached; an empty slot is looked up again next
  // time.
  if (!table[f]) table[f] = reinterpret_cast<Unary>(Next(kLibmNames[f]));
  return table[f];
}

double Forward(LibmFunction f, double x) {
  // Noted before forwarding, so each function's list keeps its arguments in call order.
  if (g_calls) g_calls->first[f].push_back(x);
  return Real(f)(x);
}

}  // namespace

void RecordLibmCalls(LibmCalls* calls) { g_calls = calls; }
Unary RealUnary(LibmFunction f) { return Real(f); }
Binary RealFmod() {
  static const Binary real = reinterpret_cast<Binary>(Next("fmod"));
  return real;
}
SinCos RealSincos() {
  static const SinCos real = reinterpret_cast<SinCos>(Next("sincos"));
  return real;
}

}  // namespace quillora::bench

using namespace quillora::bench;

extern "C" {
double sin(double x) noexcept { return Forward(kSin, x); }
double cos(double x) noexcept { return Forward(kCos, x); }
double tan(double x) noexcept { return Forward(kTan, x); }
double atan(double x) noexcept { return Forward(kAtan, x); }
double sqrt(double x) noexcept { return Forward(kSqrt, x); }
double floor(double x) noexcept { return Forward(kFloor, x); }
double fmod(double x, double y) noexcept {
  // The divisor goes to the shared second list at the same index as its dividend.
  if (g_calls) {
    g_calls->first[kFmod].push_back(x);
    g_calls->second.push_back(y);
  }
  return RealFmod()(x, y);
}
void sincos(double x, double* s, double* c) noexcept {
  if (g_calls) g_calls->first[kSincos].push_back(x);
  RealSincos()(x, s, c);
}
}
