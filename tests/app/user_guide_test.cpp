// The user guide compiled into the program.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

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

}  // namespace
