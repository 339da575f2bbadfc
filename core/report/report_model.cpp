#include "core/report/report_model.h"

#include <array>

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
  // Room for the longest report: the positions line, three headings, ten planet sections of
  // four runs, twelve house sections of two and seven sign sections of three.
  Writer() { doc_.reserve(1 + 3 + 10 * 4 + 12 * 2 + 7 * 3); }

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
  return w.Take();
}

}  // namespace quillora
