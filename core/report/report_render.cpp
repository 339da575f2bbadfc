#include <array>
#include <cstdio>

#include "core/common/web_pages.h"
#include "core/report/report_model.h"

namespace quillora {
namespace {

// Single quotes serve both places the list goes: the style sheet, where
// character references are not decoded, and a double-quoted attribute.
constexpr std::string_view kFontFamily = "Verdana, 'DejaVu Sans', 'Bitstream Vera Sans', sans-serif";

// Escapes text for HTML and keeps its visible layout: line breaks become
// <br>, and spaces that HTML would collapse (runs of spaces, a space at the
// start of a line) become no-break spaces.
class HtmlText {
 public:
  void Append(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "<br>";
        collapsible_ = true;
        continue;
      }
      if (c == ' ' || c == '\t') {
        out += collapsible_ ? "&nbsp;" : " ";
        collapsible_ = true;
        continue;
      }
      collapsible_ = false;
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
          // Other control characters have no place in a report.
          if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
      }
    }
  }

 private:
  bool collapsible_ = true;
};

void AppendAttribute(std::string& out, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

std::string ColourHex(RunColour colour) {
  const Rgb rgb = ColourValue(colour);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb.r & 0xff, rgb.g & 0xff, rgb.b & 0xff);
  return buffer;
}

}  // namespace

std::string RenderReportHtml(const ReportDocument& report) {
  std::string out;
  out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Quillora</title>\n";
  out += "<style>\nbody { font-family: ";
  out += kFontFamily;
  out += "; color: #000000; background: #ffffff; }\n</style>\n</head>\n<body>\n";
  // The font is repeated on the block so that renderers ignoring the style
  // sheet still show the report's face.
  out += "<div style=\"font-family: ";
  out += kFontFamily;
  out += ";\">";
  HtmlText text;
  for (const ReportRun& run : report) {
    out += "<span style=\"font-weight: ";
    out += run.bold ? "bold" : "normal";
    out += "; color: ";
    out += ColourHex(run.colour);
    out += "; font-size: ";
    out += std::to_string(run.pointSize);
    out += "pt;\">";
    const std::string_view s = run.text;
    std::size_t at = 0;
    while (const std::optional<web::AddressSpan> link = web::FindWebAddress(s, at)) {
      text.Append(out, s.substr(at, link->begin - at));
      const std::string_view address = s.substr(link->begin, link->end - link->begin);
      out += "<a href=\"";
      out += web::WebScheme(address);
      AppendAttribute(out, address);
      out += "\">";
      text.Append(out, address);
      out += "</a>";
      at = link->end;
    }
    text.Append(out, s.substr(at));
    out += "</span>";
  }
  out += "</div>\n</body>\n</html>\n";
  return out;
}

std::string RenderReportText(const ReportDocument& report) {
  std::string out;
  for (const ReportRun& run : report) {
    const std::string_view s = run.text;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r') {
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        out += '\n';
      } else {
        out += s[i];
      }
    }
  }
  return out;
}

}  // namespace quillora
