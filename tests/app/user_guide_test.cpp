// The user guide compiled into the program.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "core/astro/accuracy.h"
#include "core/entry/signs.h"

namespace {

TEST(UserGuide, IsCompiledInAndSelfContained) {
  QFile guide(QStringLiteral(":/help/guide.html"));
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(guide.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("<title>")));

  // Opened from a local copy without a network: the page fetches nothing
  // (links the reader may follow are fine).
  EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("\\bsrc\\s*=|<link\\b|@import|url\\("),
                                                QRegularExpression::CaseInsensitiveOption)));
  const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
  for (auto it = link.globalMatch(html); it.hasNext();) {
    const QString id = it.next().captured(1);
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(id))) << id.toStdString();
  }
}

// The guide prints the accuracy table the sign-edge marks use.
TEST(UserGuide, AccuracyTableHasTheFiguresOfTheCode) {
  QFile guide(QStringLiteral(":/help/guide.html"));
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(guide.readAll());
  const qsizetype start = html.indexOf(QStringLiteral("<table id=\"accuracy-table\">"));
  ASSERT_GE(start, 0);
  const QString table = html.mid(start, html.indexOf(QStringLiteral("</table>"), start) - start);
  for (int body = 0; body <= quillora::kAscendantIndex; ++body) {
    const QString name = body == quillora::kAscendantIndex
                             ? QStringLiteral("Ascendant")
                             : QString::fromUtf8(quillora::BodyNames[static_cast<std::size_t>(body)].data(),
                                               static_cast<qsizetype>(quillora::BodyNames[static_cast<std::size_t>(body)].size()));
    const QString row = QStringLiteral("<tr><td>%1</td><td>%2&deg;</td><td>%3&deg;</td></tr>")
                            .arg(name)
                            .arg(quillora::StatedAccuracyDeg(body, quillora::PositionFrame::J2000), 0, 'f', 2)
                            .arg(quillora::StatedAccuracyDeg(body, quillora::PositionFrame::OfDate), 0, 'f', 2);
    EXPECT_TRUE(table.contains(row)) << row.toStdString();
  }
}

}  // namespace
