#include "core/report/report_model.h"

#include <array>

#include "core/aspects/aspect_labels.h"
#include "core/astro/position_label.h"
#include "core/texts/aspect_texts.h"
#include "core/texts/texts.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"

namespace quillora {
namespace {

constexpr std::string_view kBreak = "\r\n";
constexpr int kReportPointSize = 11;

// The two headings of a planet section alternate colours in body order.
constexpr std::array<RunColour, kBodyCount> kPlanetHeadingColour = {
    RunColour::DarkRed, RunColour::Blue, RunColour::DarkRed, RunColour::Blue, RunColour::DarkRed,
    RunColour::Blue,    RunColour::DarkRed, RunColour::Blue, RunColour::DarkRed, RunColour::Blue};

// Only the seven classical planets have planet-in-sign paragraphs.
constexpr int kPlanetInSignBodies = 7;

class Writer {
 public:
  // Room for the longest report: the positions line, five headings, ten
  // planet sections of four runs, twelve house sections of two, seven sign
  // sections of three, the positions and their two notes, and every aspect
  // with its paragraph.
  Writer() { doc_.reserve(1 + 5 + 10 * 4 + 12 * 2 + 7 * 3 + 3 + 2 + kMaxAspects * 2); }

  void Add(bool bold, RunColour colour, std::string text) {
    doc_.push_back(ReportRun{std::move(text), bold, colour, kReportPointSize});
  }
  void Heading(std::string_view text) { Add(true, RunColour::BrightRed, Join(text, 2)); }
  ReportDocument Take() { return std::move(doc_); }

  static std::string Join(std::string_view text, int breaks) {
    std::string s;
    s.reserve(text.size() + 2 * static_cast<std::size_t>(breaks));
    s += text;
    for (int i = 0; i < breaks; ++i) s += kBreak;
    return s;
  }

 private:
  ReportDocument doc_;
};

void WritePlanetSections(Writer& w, const HouseReading& houses) {
  for (int body = 0; body < kBodyCount; ++body) {
    const auto b = static_cast<std::size_t>(body);
    const int house = houses.planetHouse[b];
    if (house < 1 || house > 12 || houses.HouseCount[static_cast<std::size_t>(house - 1)] < 2) continue;
    const RunColour colour = kPlanetHeadingColour[b];
    const std::string name(BodyNames[b]);
    w.Add(true, colour, Writer::Join(name + " In " + std::string(HouseNames[static_cast<std::size_t>(house - 1)]), 1));
    w.Add(true, colour, Writer::Join("Characteristics Of Planet " + name + " :-", 1));
    w.Add(false, RunColour::Black, Writer::Join(texts::PlanetDescription(body), 2));
    // The house text that follows each description is empty in this program,
    // which leaves four line breaks before the next section.
    w.Add(false, RunColour::Black, Writer::Join("", 2));
  }
}

void WriteHouseSections(Writer& w, const HouseReading& houses) {
  for (int house = 1; house <= 12; ++house) {
    const auto h = static_cast<std::size_t>(house - 1);
    if (!houses.HouseOccupied[h]) continue;
    w.Add(true, RunColour::DarkRed,
          Writer::Join("More About " + std::string(HouseNames[h]), 1));
    w.Add(false, RunColour::Black, Writer::Join(texts::HouseDescription(house), 2));
  }
}

void WritePlanetInSignSections(Writer& w, const Reading& reading) {
  for (int body = 0; body < kPlanetInSignBodies; ++body) {
    const auto b = static_cast<std::size_t>(body);
    const int sign = reading.bodySign[b];
    if (sign < 0 || sign >= kSignCount) continue;
    const auto s = static_cast<std::size_t>(sign);
    if (reading.signs.SignPlanetCount[s] < 2) continue;
    w.Add(true, RunColour::DarkRed,
          Writer::Join(std::string(BodyNames[b]) + " In " + std::string(Signs[s].name), 1));
    w.Add(true, RunColour::DarkRed, Writer::Join("Keywords :  " + std::string(BodyKeywordsText(reading, body)), 2));
    w.Add(false, RunColour::Black, Writer::Join(texts::PlanetInSignText(body, sign), 2));
  }
}

// One line a point: "Mercury 19 Can 22 R", then the MC beside this
// reading's own midheaven sign.
void WritePositions(Writer& w, const Reading& reading) {
  const ChartPositions& chart = reading.chart;
  std::string lines;
  bool anyMark = false;
  const auto line = [&](std::string_view name, double longitudeDeg, Motion motion) {
    lines += name;
    lines += ' ';
    AppendPositionLabel(lines, longitudeDeg);
    if (const std::string_view mark = MotionMark(motion); !mark.empty()) {
      lines += ' ';
      lines += mark;
      anyMark = true;
    }
    lines += kBreak;
  };
  for (int body = 0; body < kBodyCount; ++body)
    line(BodyNames[static_cast<std::size_t>(body)], chart.longitudeDeg[static_cast<std::size_t>(body)],
         BodyMotion(reading, body));
  line("Ascendant", chart.longitudeDeg[kAscendantIndex], Motion::Direct);
  line("MC", chart.midheavenDeg, Motion::Direct);
  line("North Node", chart.northNodeDeg, NodeMotion(reading));
  lines += kBreak;
  if (anyMark) {
    lines += "R: retrograde, seeming to move backward through the zodiac at birth; St: stationary, at the turn.";
    lines += kBreak;
  }
  if (const std::string mc = MidheavenDifferenceText(reading); !mc.empty()) {
    lines += mc;
    lines += kBreak;
  }
  w.Add(false, RunColour::Black, Writer::Join(lines, 1));
}

// Patterns one line each, then every aspect, strongest first, with the
// paragraph of its pair and family where there is one (the MC has none).
void WriteAspects(Writer& w, const Reading& reading) {
  if (!reading.patterns.empty()) {
    w.Add(true, RunColour::DarkRed, Writer::Join("Patterns", 1));
    std::string lines;
    for (const AspectPattern& pattern : reading.patterns) {
      lines += PatternLine(pattern);
      lines += kBreak;
    }
    w.Add(false, RunColour::Black, Writer::Join(lines, 1));
  }
  if (reading.aspects.empty()) {
    w.Add(false, RunColour::Black, Writer::Join("No two points of this chart stand in a major aspect.", 2));
    return;
  }
  for (const Aspect& aspect : StrongestFirst(reading.aspects)) {
    const texts::AspectFamily family = FamilyOf(aspect.kind);
    const RunColour colour = family == texts::AspectFamily::Harmonious ? RunColour::Blue : RunColour::DarkRed;
    const std::string_view paragraph = texts::AspectParagraph(aspect.a, aspect.b, family);
    w.Add(true, colour, Writer::Join(AspectLine(aspect), paragraph.empty() ? 2 : 1));
    if (!paragraph.empty()) w.Add(false, RunColour::Black, Writer::Join(paragraph, 2));
  }
}

}  // namespace

Rgb ColourValue(RunColour colour) {
  switch (colour) {
    case RunColour::Black: return {0, 0, 0};
    case RunColour::DarkRed: return {128, 0, 0};
    case RunColour::Blue: return {0, 0, 255};
    case RunColour::BrightRed: return {255, 0, 0};
  }
  return {0, 0, 0};
}

ReportDocument BuildReport(const Reading& reading) {
  Writer w;
  // Which sky the report describes, before anything that depends on it.
  w.Add(false, RunColour::Black, Writer::Join(PositionsText(reading), 2));
  w.Heading("More About Planet");
  WritePlanetSections(w, reading.houses);
  w.Heading("More About Houses");
  WriteHouseSections(w, reading.houses);
  w.Heading("Interpretation of Planet in Sign");
  WritePlanetInSignSections(w, reading);
  if (reading.chart.ok()) {
    w.Heading("Positions");
    WritePositions(w, reading);
    w.Heading("Aspects");
    WriteAspects(w, reading);
  }
  return w.Take();
}

}  // namespace quillora
