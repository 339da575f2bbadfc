#include "cli/answer_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "cli/birth_place.h"
#include "cli/shortest_double.h"
#include "cli/text_escape.h"
#include "core/aspects/aspects.h"
#include "core/aspects/motion.h"
#include "core/astro/accuracy.h"
#include "core/astro/position_label.h"
#include "core/entry/life_theme.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"

namespace quillora::cli {

void AnswerText::Append(std::string_view text) {
  if (text.empty()) return;
  char* at = Room(text.size());
  std::memcpy(at, text.data(), text.size());
  size_ += text.size();
}

void AnswerText::Grow(std::size_t n) {
  const std::size_t capacity = std::max({2 * capacity_, size_ + n, std::size_t{4096}});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void JsonWriter::String(std::string_view text) {
  Written(JsonStringRoom(text.size()), [&](char* at) { return WriteJsonString(at, text); });
}

void JsonWriter::Number(int n) {
  // The answers' numbers are nearly all below 100.
  if (n >= 0 && n < 100) {
    char* at = Room(2);
    if (n >= 10) *at++ = static_cast<char>('0' + n / 10);
    *at++ = static_cast<char>('0' + n % 10);
    p_ = at;
    return;
  }
  Number(static_cast<long long>(n));
}

void JsonWriter::Number(long long n) {
  constexpr std::size_t kDigits = 20;  // "-9223372036854775808"
  Written(kDigits, [&](char* at) { return std::to_chars(at, at + kDigits, n).ptr; });
}

void JsonWriter::Number(double x) {
  Written(33, [&](char* at) { return WriteShortestDouble(at, x); });
}

namespace {

// The quoted, escaped JSON of every text an answer takes from a fixed table,
// made once: escaping the same paragraphs again for every record cost more
// than the chart. Sign-indexed tables hold kNoSign's empty text first.
struct FixedJson {
  std::array<std::string, kSignCount + 1> signName, keywords, midheavenText;
  std::array<std::string, kSignCount + 1> bodySignThenDegree;  // ,"sign":"Gemini","degree":
  std::array<std::string, 25> birthSlot;  // by hour, then the empty text
};

std::string Quoted(std::string_view text) {
  std::string json;
  AppendJsonString(json, text);
  return json;
}

const FixedJson& Fixed() {
  static const FixedJson fixed = [] {
    FixedJson f;
    f.signName[0] = f.keywords[0] = f.midheavenText[0] = Quoted("");
    f.bodySignThenDegree[0] = ",\"sign\":\"\",\"degree\":";
    for (int sign = 0; sign < kSignCount; ++sign) {
      const auto i = static_cast<std::size_t>(sign + 1);
      f.signName[i] = Quoted(SignName(sign));
      f.bodySignThenDegree[i] = ",\"sign\":" + f.signName[i] + ",\"degree\":";
      f.keywords[i] = Quoted(SignKeywords(sign));
      Reading withMidheaven;
      withMidheaven.midheavenSign = sign;
      f.midheavenText[i] = Quoted(MidheavenText(withMidheaven));
    }
    for (int hour = 0; hour < 25; ++hour) f.birthSlot[static_cast<std::size_t>(hour)] = Quoted(BirthSlotForHour(hour));
    return f;
  }();
  return fixed;
}

// Pieces of fixed text in slots of one size, padded, so each is copied
// with one fixed-size copy (no call, no branch on its length) and the end
// moved by its own length.
template <std::size_t Room>
struct Slot {
  std::array<char, Room> text{};
  std::uint8_t length = 0;

  Slot() = default;
  explicit Slot(std::string_view piece) {
    length = static_cast<std::uint8_t>(std::min(piece.size(), Room));
    std::memcpy(text.data(), piece.data(), length);
  }
  char* WriteAt(char* at) const {
    std::memcpy(at, text.data(), Room);
    return at + length;
  }
};

// The one of two pieces that `which` picks.
template <std::size_t Room>
char* Either(char* at, bool which, const Slot<Room>& ifTrue, const Slot<Room>& ifFalse) {
  return (which ? ifTrue : ifFalse).WriteAt(at);
}

// A whole number 0..99 as it stands.
char* SmallNumber(char* at, int n) {
  if (n >= 0 && n < 100) {
    const int tens = n / 10;
    at[0] = static_cast<char>('0' + (tens > 0 ? tens : n));
    at[1] = static_cast<char>('0' + n % 10);
    return at + 1 + (tens > 0);
  }
  return std::to_chars(at, at + 11, n).ptr;
}

const std::string& BySign(const std::array<std::string, kSignCount + 1>& table, int sign) {
  return table[sign >= 0 && sign < kSignCount ? static_cast<std::size_t>(sign + 1) : 0];
}

// ,"speed":-0.2345,"retrograde":true,"stationary":false} for a moving point:
// degrees a day; retrograde while the longitude decreases, stationary within
// kStationSpeedDegPerDay of a standstill (then either way).
char* WriteMotionAt(char* at, double speedDegPerDay) {
  static const Slot<24> kRetrograde(",\"retrograde\":true"), kDirect(",\"retrograde\":false"),
      kStationary(",\"stationary\":true}"), kMoving(",\"stationary\":false}");
  static constexpr std::string_view kSpeed = ",\"speed\":";
  std::memcpy(at, kSpeed.data(), kSpeed.size());
  at = WriteShortestDouble(at + kSpeed.size(), speedDegPerDay);
  at = Either(at, IsRetrograde(speedDegPerDay), kRetrograde, kDirect);
  return Either(at, MotionOf(speedDegPerDay) == Motion::Stationary, kStationary, kMoving);
}
constexpr std::size_t kMotionRoom = 9 + 33 + 24 + 24;

void WriteMotion(JsonWriter& w, double speedDegPerDay) {
  w.Written(kMotionRoom, [&](char* at) { return WriteMotionAt(at, speedDegPerDay); });
}

// ,"bodies":{"Sun":{"longitude":84.93,"sign":"Gemini","degree":24,"minute":56,"house":10,"near_sign_edge":false},...}
// for a computed chart: each longitude as the engine gave it, written so it
// reads back to the same double, and the sign, degree and minute its label
// shows; "near_sign_edge" when the body lies within its stated accuracy of
// a sign boundary.
void WriteBodies(JsonWriter& w, const Reading& r, const std::array<SignPosition, 11>& positions) {
  // Fixed pieces are joined where they meet: an answer is some three hundred
  // pieces, and each costs a copy.
  static constexpr std::string_view kBodyOpenings[] = {
      ",\"bodies\":{\"Sun\":{\"longitude\":", ",\"Moon\":{\"longitude\":",   ",\"Mercury\":{\"longitude\":",
      ",\"Venus\":{\"longitude\":",             ",\"Mars\":{\"longitude\":",   ",\"Jupiter\":{\"longitude\":",
      ",\"Saturn\":{\"longitude\":",            ",\"Uranus\":{\"longitude\":", ",\"Neptune\":{\"longitude\":",
      ",\"Pluto\":{\"longitude\":",             ",\"Ascendant\":{\"longitude\":"};
  static_assert(std::size(kBodyOpenings) == kAscendantIndex + 1);
  static const auto openings = [] {
    std::array<Slot<32>, kAscendantIndex + 1> slots;
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = Slot<32>(kBodyOpenings[i]);
    return slots;
  }();
  static const auto signThenDegree = [] {
    std::array<Slot<32>, kSignCount + 1> slots;
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = Slot<32>(Fixed().bodySignThenDegree[i]);
    return slots;
  }();
  static const Slot<24> kNearEdge(",\"near_sign_edge\":true"), kClear(",\"near_sign_edge\":false"),
      kNearEdgeEnd(",\"near_sign_edge\":true}"), kClearEnd(",\"near_sign_edge\":false}");
  static constexpr std::string_view kMinute = ",\"minute\":", kHouse = ",\"house\":";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const SignPosition& p = positions[i];
    const bool body = i < kBodyCount;
    w.Written(32 + 33 + 32 + 11 + 10 + 11 + 9 + 11 + 24 + kMotionRoom, [&](char* at) {
      at = openings[i].WriteAt(at);
      at = WriteShortestDouble(at, r.chart.longitudeDeg[i]);
      at = signThenDegree[p.sign >= 0 && p.sign < kSignCount ? static_cast<std::size_t>(p.sign + 1) : 0].WriteAt(at);
      at = SmallNumber(at, p.degree);
      std::memcpy(at, kMinute.data(), kMinute.size());
      at = SmallNumber(at + kMinute.size(), p.minute);
      std::memcpy(at, kHouse.data(), kHouse.size());
      // The ascendant opens the first house.
      at = SmallNumber(at + kHouse.size(), body ? r.houses.planetHouse[i] : 1);
      const bool nearEdge = r.signAcrossEdge[i] != kNoSign;
      if (!body) return Either(at, nearEdge, kNearEdgeEnd, kClearEnd);
      at = Either(at, nearEdge, kNearEdge, kClear);
      return WriteMotionAt(at, r.chart.speedDegPerDay[i]);
    });
  }
  w.Put('}');
}

// A point that is not one of the bodies, with the fields a body has:
// "longitude", "sign", "degree", "minute", "house" and "near_sign_edge",
// judged by `accuracyDeg`. Ends before the object's close.
void WritePointPlace(JsonWriter& w, int ascendantDegree, double longitudeDeg, double accuracyDeg) {
  const SignPosition p = ToSignPosition(longitudeDeg);
  w.Key("{\"longitude\":");
  w.Number(longitudeDeg);
  w.Key(BySign(Fixed().bodySignThenDegree, p.sign));
  w.Number(p.degree);
  w.Key(",\"minute\":");
  w.Number(p.minute);
  w.Key(",\"house\":");
  w.Number(HouseOfDegree(30 * p.sign + p.degree, ascendantDegree));
  w.Put(SignAcrossNearEdge(longitudeDeg, p.sign, accuracyDeg) != kNoSign ? ",\"near_sign_edge\":true"
                                                                          : ",\"near_sign_edge\":false");
}

// ,"points":{"MC":{...},"North Node":{...}}: the MC as the ascendant is
// written, an angle with no motion of its own in the chart; the node with a
// body's motion.
void WritePoints(JsonWriter& w, const Reading& r, const SignPosition& ascendant) {
  const int ascendantDegree = 30 * ascendant.sign + ascendant.degree;
  w.Key(",\"points\":{\"MC\":");
  // The MC comes from the same sidereal clock as the ascendant.
  WritePointPlace(w, ascendantDegree, r.chart.midheavenDeg, r.statedErrorDeg[kAscendantIndex]);
  w.Key("},\"North Node\":");
  // The node follows the Moon's orbit and is no surer than the Moon.
  WritePointPlace(w, ascendantDegree, r.chart.northNodeDeg, r.statedErrorDeg[1]);
  WriteMotion(w, r.chart.northNodeSpeedDegPerDay);
  w.Put('}');
}

// ,"aspects":[{"a":"Sun","b":"Moon","aspect":"trine","angle":120,"orb":2.1333,"applying":true},...],
// strongest first as the report lists them. The orb to four decimals (a
// third of an arc second) is as much as any position behind it can carry.
void WriteAspects(JsonWriter& w, const Reading& r) {
  // Each pair and kind's text up to the orb, made once, with the comma that
  // parts it from the aspect before:
  // ,{"a":"Sun","b":"Moon","aspect":"trine","angle":120,"orb":
  using Opening = Slot<80>;
  constexpr std::size_t kKinds = AspectRules.size();
  static const auto openings = [] {
    auto slots = std::make_unique<std::array<Opening, kAspectPointCount * kAspectPointCount * kKinds>>();
    for (int a = 0; a < kAspectPointCount; ++a)
      for (int b = 0; b < kAspectPointCount; ++b)
        for (std::size_t k = 0; k < kKinds; ++k) {
          const AspectRule& rule = AspectRules[k];
          std::string text = ",{\"a\":\"";
          text.append(AspectPointName(a)).append("\",\"b\":\"").append(AspectPointName(b));
          text.append("\",\"aspect\":\"").append(rule.name).append("\",\"angle\":");
          text.append(std::to_string(static_cast<int>(rule.angleDeg))).append(",\"orb\":");
          (*slots)[static_cast<std::size_t>(a * kAspectPointCount + b) * kKinds + k] = Opening(text);
        }
    return slots;
  }();
  static const Slot<24> kApplying(",\"applying\":true}"), kSeparating(",\"applying\":false}");
  w.Key(",\"aspects\":");
  bool first = true;
  for (const Aspect& aspect : StrongestFirst(r.aspects)) {
    const Opening& opening =
        (*openings)[static_cast<std::size_t>(aspect.a * kAspectPointCount + aspect.b) * kKinds +
                    static_cast<std::size_t>(aspect.kind)];
    const double tenThousandths = std::round(aspect.orbDeg * 1e4);
    w.Written(80 + 33 + 24, [&](char* at) {
      // The first opens the list where the others have their comma.
      char* const start = at;
      at = opening.WriteAt(at);
      if (first) *start = '[';
      at = WriteTenThousandths(at, tenThousandths);
      return Either(at, aspect.applying, kApplying, kSeparating);
    });
    first = false;
  }
  w.Put(first ? "[]" : "]");
}

}  // namespace

void WriteReadingFields(JsonWriter& w, const Reading& r) {
  const FixedJson& fixed = Fixed();
  std::array<SignPosition, 11> positions;
  if (r.chart.ok())
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = ToSignPosition(r.chart.longitudeDeg[i]);

  w.Key("\"positions\":[");
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i) w.Put(',');
    w.Put('"');
    if (r.chart.ok()) w.Written(kPositionLabelLength, [&](char* at) { return WritePositionLabel(at, positions[i]); });
    w.Put('"');
  }
  w.Key("],\"sun_sign\":");
  w.Put(BySign(fixed.signName, r.sunSign));
  w.Key(",\"moon_sign\":");
  w.Put(BySign(fixed.signName, r.moonSign()));
  w.Key(",\"ascendant_sign\":");
  w.Put(BySign(fixed.signName, r.ascendantSign()));
  w.Key(",\"birth_slot\":");
  w.Put(fixed.birthSlot[r.birth.Hour >= 0 && r.birth.Hour < 24 ? static_cast<std::size_t>(r.birth.Hour) : 24]);
  w.Key(",\"life_theme_sign\":");
  w.Put(BySign(fixed.signName, r.lifeThemeSign));
  w.Key(",\"midheaven_sign\":");
  w.Put(BySign(fixed.signName, r.midheavenSign));

  // The cells are ChartCellText written as JSON: body names, each after an
  // escaped line break. The boxes are body names and fixed words that never
  // need escaping.
  // Each sign's bodies as bits, in body order, found in one pass.
  std::array<unsigned, kSignCount> bodiesIn{};
  for (int body = 0; body < kBodyCount; ++body) {
    const int sign = r.bodySign[static_cast<std::size_t>(body)];
    if (sign >= 0 && sign < kSignCount) bodiesIn[static_cast<std::size_t>(sign)] |= 1u << body;
  }
  w.Key(",\"chart_cells\":[");
  for (int sign = 0; sign < kSignCount; ++sign) {
    w.Put(sign ? ",\"" : "\"");
    for (unsigned bodies = bodiesIn[static_cast<std::size_t>(sign)]; bodies != 0; bodies &= bodies - 1) {
      w.Put("\\r\\n");
      w.Put(BodyNames[static_cast<std::size_t>(std::countr_zero(bodies))]);
    }
    w.Put('"');
  }
  w.Key("],\"sign_boxes\":[");
  for (int sign = 0; sign < kSignCount; ++sign) {
    w.Put(sign ? ",\"" : "\"");
    w.Written(kBoxTextRoom, [&](char* at) { return WriteSignBoxText(at, r, sign); });
    w.Put('"');
  }
  w.Key("],\"house_boxes\":[");
  for (int house = 1; house <= 12; ++house) {
    w.Put(house > 1 ? ",\"" : "\"");
    w.Written(kBoxTextRoom, [&](char* at) { return WriteHouseBoxText(at, r, house); });
    w.Put('"');
  }
  w.Key("],\"keywords\":[");
  for (int body = 0; body < kBodyCount; ++body) {
    if (body) w.Put(',');
    w.Put(BySign(fixed.keywords, r.bodySign[static_cast<std::size_t>(body)]));
  }
  w.Key("],\"moon_sign_picture\":");
  w.Number(SignPicture(r.moonSign()));
  w.Key(",\"midheaven_sign_picture\":");
  w.Number(SignPicture(r.midheavenSign));
  w.Key(",\"midheaven_text\":");
  w.Put(BySign(fixed.midheavenText, r.midheavenSign));
  if (r.chart.ok()) {
    WriteBodies(w, r, positions);
    WritePoints(w, r, positions[kAscendantIndex]);
    WriteAspects(w, r);
  }
  w.Key(",\"ascendant_sign_span_minutes\":");
  if (r.chart.ok()) {
    w.Key("{\"earlier\":");
    w.Number(r.ascendantSpan.earlier);
    w.Key(",\"later\":");
    w.Number(r.ascendantSpan.later);
    w.Put('}');
  } else {
    w.Put("null");
  }
  w.Key(",\"position_source\":");
  w.String(PositionSourceKey(r.source()));
  // Named only where it served: the same data files give the same answers.
  if (r.chart.skyBuiltInTheory) w.Key(",\"ephemeris\":\"moshier\"");
}

void WritePlace(JsonWriter& w, const places::Place& place) {
  const auto number = [&w](double value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.10g", value);
    w.Put(std::string_view(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1))));
  };
  w.Key("{\"name\":");
  w.String(place.name);
  w.Key(",\"region\":");
  w.String(place.region);
  w.Key(",\"country\":");
  w.String(places::Countries().Name(place.countryCode));
  w.Key(",\"latitude\":");
  number(place.latitude);
  w.Key(",\"longitude\":");
  number(place.longitude);
  w.Key(",\"time_zone\":");
  w.String(place.zoneId);
  w.Put('}');
}

void WriteAnswerOpening(JsonWriter& w, long long lineNumber, const ParsedRecord& record) {
  w.Put('{');
  if (lineNumber > 0) {
    w.Key("\"line\":");
    w.Number(lineNumber);
    w.Put(',');
  }
  if (!record.id.empty()) {
    w.Key("\"id\":");
    w.Put(record.id);  // already JSON text
    w.Put(',');
  }
  if (record.place && record.form) {
    w.Key("\"place\":");
    WritePlace(w, *record.place);
    w.Put(',');
  }
}

void WriteErrorField(JsonWriter& w, std::string_view message) {
  w.Key("\"error\":");
  w.String(message);
}

std::string ReadingJson(const Reading& reading, const places::Place* place) {
  AnswerText text;
  {
    JsonWriter w(text);
    w.Put('{');
    if (place) {
      w.Key("\"place\":");
      WritePlace(w, *place);
      w.Put(',');
    }
    WriteReadingFields(w, reading);
    w.Put('}');
  }
  return std::string(text.view());
}

}  // namespace quillora::cli
