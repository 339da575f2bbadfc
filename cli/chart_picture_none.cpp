// A companion built without the windows draws no pictures.
#include "cli/chart_picture_file.h"

namespace quillora::cli {

std::string WheelPictureBytes(const Reading&, PictureKind, int) { return {}; }

bool DrawsPictures() { return false; }

}  // namespace quillora::cli
