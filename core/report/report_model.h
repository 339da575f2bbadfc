#pragma once
// The long-form report as a document: an ordered list of styled runs. The
// report window, the printer and the companion all render this one model.
#include <string>
#include <string_view>
#include <vector>

#include "core/reading/reading.h"

namespace quillora {

enum class RunColour { Black, DarkRed, Blue, BrightRed };

struct Rgb {
  int r, g, b;
};
Rgb ColourValue(RunColour colour);  // black 0,0,0; dark red 128,0,0; blue 0,0,255; bright red 255,0,0

struct ReportRun {
  std::string text;  // UTF-8; line breaks are "\r\n"
  bool bold = false;
  RunColour colour = RunColour::Black;
  int pointSize = 11;

  bool operator==(const ReportRun&) const = default;
};

using ReportDocument = std::vector<ReportRun>;

// The line naming where the positions come from, the house part, then the
// planet-in-sign part. Built fresh from the reading each
// time, so the same reading always gives the same document.
ReportDocument BuildReport(const Reading& reading);

// Self-contained HTML in the look of the report box; web addresses become links.
std::string RenderReportHtml(const ReportDocument& report);
// The runs' texts joined, line breaks as "\n".
std::string RenderReportText(const ReportDocument& report);

}  // namespace quillora
