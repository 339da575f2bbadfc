/*
 * Turns the core's numeric indices for signs, bodies and months, and its sign-edge notes, into
 * display text through Qt's translations under the "ChartWords" context. The English strings sit
 * in fixed arrays marked with QT_TRANSLATE_NOOP so the extraction tool collects them, and Pick
 * translates an entry only at lookup time. Any index outside its array gives an empty string. The
 * date, box-list and tooltip methods are built from these lookups.
 */
#include "gui/common/chart_words.h"

#include <QCoreApplication>
#include <array>

#include "core/entry/signs.h"

namespace quillora::ui {
namespace {

// Translating at call time means the currently installed translator is used, not one fixed when
// the tables were made.
QString Tr(const char* text) { return QCoreApplication::translate("ChartWords", text); }

// In the order of the core's tables; English as they are.
constexpr std::array<const char*, 12> kSigns = {
    QT_TRANSLATE_NOOP("ChartWords", "Aries"),       QT_TRANSLATE_NOOP("ChartWords", "Taurus"),
    QT_TRANSLATE_NOOP("ChartWords", "Gemini"),      QT_TRANSLATE_NOOP("ChartWords", "Cancer"),
    QT_TRANSLATE_NOOP("ChartWords", "Leo"),         QT_TRANSLATE_NOOP("ChartWords", "Virgo"),
    QT_TRANSLATE_NOOP("ChartWords", "Libra"),       QT_TRANSLATE_NOOP("ChartWords", "Scorpio"),
    QT_TRANSLATE_NOOP("ChartWords", "Sagittarius"), QT_TRANSLATE_NOOP("ChartWords", "Capricorn"),
    QT_TRANSLATE_NOOP("ChartWords", "Aquarius"),    QT_TRANSLATE_NOOP("ChartWords", "Pisces")};
constexpr std::array<const char*, 10> kBodies = {
    QT_TRANSLATE_NOOP("ChartWords", "Sun"),     QT_TRANSLATE_NOOP("ChartWords", "Moon"),
    QT_TRANSLATE_NOOP("ChartWords", "Mercury"), QT_TRANSLATE_NOOP("ChartWords", "Venus"),
    QT_TRANSLATE_NOOP("ChartWords", "Mars"),    QT_TRANSLATE_NOOP("ChartWords", "Jupiter"),
    QT_TRANSLATE_NOOP("ChartWords", "Saturn"),  QT_TRANSLATE_NOOP("ChartWords", "Uranus"),
    QT_TRANSLATE_NOOP("ChartWords", "Neptune"), QT_TRANSLATE_NOOP("ChartWords", "Pluto")};
constexpr std::array<const char*, 12> kMonths = {
    QT_TRANSLATE_NOOP("ChartWords", "January"), QT_TRANSLATE_NOOP("ChartWords", "February"),
    QT_TRANSLATE_NOOP("ChartWords", "March"),   QT_TRANSLATE_NOOP("ChartWords", "April"),
    QT_TRANSLATE_NOOP("ChartWords", "May"),     QT_TRANSLATE_NOOP("ChartWords", "June"),
    QT_TRANSLATE_NOOP("ChartWords", "July"),    QT_TRANSLATE_NOOP("ChartWords", "August"),
    QT_TRANSLATE_NOOP("ChartWords", "September"), QT_TRANSLATE_NOOP("ChartWords", "October"),
    QT_TRANSLATE_NOOP("ChartWords", "November"), QT_TRANSLATE_NOOP("ChartWords", "December")};

template <std::size_t N>
QString Pick(const std::array<const char*, N>& names, int index) {
  // Negative or too large indices give an empty string: Sign(12) and Sign(-1) are both empty.
  return index >= 0 && static_cast<std::size_t>(index) < N ? Tr(names[static_cast<std::size_t>(index)]) : QString();
}

}  // namespace

QString ChartWords::Sign(int sign) { return Pick(kSigns, sign); }

QString ChartWords::Body(int body) { return Pick(kBodies, body); }

// Months count from 1: Month(2) reads index 1, "February", and Month(0) is empty.
QString ChartWords::Month(int month) { return Pick(kMonths, month - 1); }

QString ChartWords::DateAndTime(const ReadingHeadingParts::DateTime& when) {
  // The comment "day, month, year, time" tells translators what each placeholder holds, so a
  // language can reorder them.
  return QCoreApplication::translate("ChartWords", "%1 %2 %3, %4", "day, month, year, time")
      .arg(QString::number(when.day), Month(when.month), QString::number(when.year),
           QStringLiteral("%1:%2").arg(when.hour % 100, 2, 10, QLatin1Char('0')).arg(when.minute % 100, 2, 10,
                                                                                       QLatin1Char('0')));
}

QString ChartWords::BoxBodies(std::uint16_t bodies) {
  QString text;
  // Bit i stands for body i: bodies = 9 (bits 0 and 3) gives "/ Sun/ Venus"; bits from kBodyCount
  // upward are never read.
  for (int body = 0; body < kBodyCount; ++body)
    if ((bodies >> body) & 1u) text += QStringLiteral("/ ") + Body(body);
  return text;
}

QString ChartWords::NotPresent() { return QCoreApplication::translate("ChartWords", "Not Present"); }

QString ChartWords::SignEdge(const SignEdgeNote& note) {
  const QString across = Sign(note.acrossSign);
  switch (note.cause) {
    case SignEdgeCause::None: return {};
    // This case uses only acrossSign; the error and the body are not part of this sentence.
    case SignEdgeCause::SettingPoint:
      return QCoreApplication::translate("ChartWords",
                                         "The classic formula gives here the point of the zodiac setting in the west; "
                                         "the point rising in the east, the true ascendant, is in %1.")
          .arg(across);
    // Leaves the switch to build the boundary sentence for the body below.
    case SignEdgeCause::NearBoundary: break;
  }
  const QString error = QString::fromStdString(StatedErrorText(note.errorDeg));
  const QString own = Sign(note.sign);
  // Whole sentences, so that a language can word each subject its own way.
  switch (note.body) {
    case 0:
      return QCoreApplication::translate("ChartWords", "The Sun lies within %1 of the boundary between %2 and %3, the "
                                                   "accuracy of its position: it may be in %3.")
          .arg(error, own, across);
    case 1:
      return QCoreApplication::translate("ChartWords", "The Moon lies within %1 of the boundary between %2 and %3, the "
                                                   "accuracy of its position: it may be in %3.")
          .arg(error, own, across);
    case kAscendantIndex:
      return QCoreApplication::translate("ChartWords", "The ascendant lies within %1 of the boundary between %2 and %3, "
                                                   "the accuracy of its position: it may be in %3.")
          .arg(error, own, across);
    default:
      return QCoreApplication::translate("ChartWords", "%1 lies within %2 of the boundary between %3 and %4, the accuracy "
                                                   "of its position: it may be in %4.")
          .arg(Body(note.body), error, own, across);
  }
}

}  // namespace quillora::ui
