#pragma once
// The readable table of one reading, for a person at a terminal.
#include <ostream>

#include "core/reading/reading.h"

namespace quillora::cli {

void PrintChartTable(const Reading& reading, std::ostream& out);

}  // namespace quillora::cli
