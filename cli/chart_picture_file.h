#pragma once
// The wheel of one reading as a picture file's bytes, for chart --svg and
// --png. The drawing is the windows' own, on QtGui started without a
// display, and only when a picture is asked for: the other commands never
// start Qt.
#include <string>

#include "core/reading/reading.h"

namespace quillora::cli {

enum class PictureKind { Svg, Png };

// `side` pixels square (the SVG in as many of its own units); empty from a
// companion built without the windows.
std::string WheelPictureBytes(const Reading& reading, PictureKind kind, int side);

// False in a companion built without the windows.
bool DrawsPictures();

}  // namespace quillora::cli
