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

  // Opened from a local copy without a network: nothing may be fetched.
  EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("(src|href)\\s*=\\s*\"(?!#)"))))
      << "only links within the page";
  const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
  for (auto it = link.globalMatch(html); it.hasNext();) {
    const QString id = it.next().captured(1);
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(id))) << id.toStdString();
  }
}

}  // namespace
