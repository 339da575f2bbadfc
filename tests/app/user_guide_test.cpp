// The user guide installed with the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include "gui/common/openers.h"

namespace {

TEST(UserGuide, IsInstalledAndSelfContained) {
  QFile guide(quillora::GuideFile());
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(guide.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("<title>")));

  // Opened from the installed file without a network: the page fetches
  // nothing but its own pictures (links the reader may follow are fine).
  EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("<link\\b|@import|url\\("),
                                                QRegularExpression::CaseInsensitiveOption)));
  // Every picture is a PNG in the source tree and beside the guide the
  // program opens (installed as the build tree lays it out), and says in
  // words what it shows.
  const QDir installed = QFileInfo(guide.fileName()).dir();
  const QDir source(QStringLiteral(QUILLORA_FIXTURES_DIR "/../../data/help"));
  const QRegularExpression sourceAttribute(QStringLiteral("\\bsrc\\s*=\\s*\"([^\"]*)\""),
                                            QRegularExpression::CaseInsensitiveOption);
  EXPECT_EQ(html.count(QRegularExpression(QStringLiteral("\\bsrc\\s*="))),
            html.count(sourceAttribute))
      << "every src is quoted";
  int pictures = 0;
  for (auto it = sourceAttribute.globalMatch(html); it.hasNext();) {
    const QString src = it.next().captured(1);
    SCOPED_TRACE(src.toStdString());
    ++pictures;
    EXPECT_TRUE(src.startsWith(QStringLiteral("pictures/")) && !src.contains(QStringLiteral("..")));
    for (const QDir& dir : {source, installed}) {
      QImageReader picture(dir.filePath(src));
      EXPECT_EQ(picture.format(), "png") << dir.path().toStdString();
      EXPECT_FALSE(picture.size().isEmpty()) << dir.path().toStdString();
    }
  }
  EXPECT_GE(pictures, 2) << "the quick start shows two";
  const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"));
  for (auto it = image.globalMatch(html); it.hasNext();) {
    const QString tag = it.next().captured(0);
    EXPECT_TRUE(tag.contains(QRegularExpression(QStringLiteral("\\balt=\"[^\"]{10,}\""))))
        << tag.toStdString() << ": a picture needs words for a reader who cannot see it";
  }
  const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
  for (auto it = link.globalMatch(html); it.hasNext();) {
    const QString id = it.next().captured(1);
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(id))) << id.toStdString();
  }
}

// The guide prints the table tools/accuracy/measure_accuracy.py measured, as
// it measured it, and the measurement meets what Sky promises.
TEST(UserGuide, AccuracyTableIsTheMeasuredOne) {
  QFile guide(quillora::GuideFile());
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(guide.readAll());
  const qsizetype start = html.indexOf(QStringLiteral("<table id=\"accuracy-table\">"));
  ASSERT_GE(start, 0);
  const QString table = html.mid(start, html.indexOf(QStringLiteral("</table>"), start) - start);
  QFile data(QStringLiteral(QUILLORA_FIXTURES_DIR "/../../data/help/accuracy.tsv"));
  ASSERT_TRUE(data.open(QIODevice::ReadOnly | QIODevice::Text));
  int rows = 0;
  while (!data.atEnd()) {
    const QString line = QString::fromUtf8(data.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('#')) || line.startsWith(QStringLiteral("body\t"))) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    ASSERT_EQ(f.size(), 7) << line.toStdString();
    QString name = f[0];
    name.replace(QStringLiteral("\u00b0"), QStringLiteral("&deg;"));
    const auto percent = [](const QString& share) { return QString::number(100 * share.toDouble(), 'f', 2); };
    const QString row = QStringLiteral("<tr><td>%1</td><td>%2&deg;</td><td>%3&deg;</td><td>%4%</td>"
                                       "<td>%5&deg;</td><td>%6&deg;</td><td>%7%</td></tr>")
                            .arg(name, f[1], f[2], percent(f[3]), f[4], f[5], percent(f[6]));
    EXPECT_TRUE(table.contains(row)) << row.toStdString();
    // Every body and the ascendant within 0.02 degrees of the independent
    // reference, whose own conventions take most of that.
    EXPECT_LT(f[1].toDouble(), 0.02) << name.toStdString();
    ++rows;
  }
  EXPECT_EQ(rows, 12) << "ten bodies and the ascendant below and beyond the polar circles";
}

}  // namespace
