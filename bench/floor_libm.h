#pragma once
// Stand-ins for the libm functions the engine calls, defined in this program
// so that the engine's calls reach them first. While recording they note each
// argument; they always hand the call on to libm.
#include <vector>

namespace quillora::bench {

enum LibmFunction { kSin, kCos, kTan, kAtan, kSqrt, kFloor, kFmod, kSincos, kLibmFunctionCount };
inline constexpr const char* kLibmNames[kLibmFunctionCount] = {"sin",   "cos",  "tan",  "atan",
                                                               "sqrt",  "floor", "fmod", "sincos"};

struct LibmCalls {
  std::vector<double> first[kLibmFunctionCount];
  std::vector<double> second;  // fmod's divisor
};

// Starts noting calls into `calls`; nullptr stops.
void RecordLibmCalls(LibmCalls* calls);

// libm itself, past the stand-ins.
using Unary = double (*)(double);
using Binary = double (*)(double, double);
using SinCos = void (*)(double, double*, double*);
Unary RealUnary(LibmFunction f);
Binary RealFmod();
SinCos RealSincos();

}  // namespace quillora::bench
