// The sign pictures and the program icon, as the windows load them: from the
// compiled-in resource, through QSvgRenderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "core/entry/signs.h"

// The resource lives in a static library; this pulls it into the test binary.
static void RegisterPictures() { Q_INIT_RESOURCE(pictures); }

namespace quillora {
namespace {

QString SignPicture(int number) {
  return QStringLiteral(":/pictures/sign%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

// Resource paths as std::string, so gtest can print the failing case.
std::vector<std::string> AllPictures() {
  std::vector<std::string> paths;
  for (int n = 1; n <= 12; ++n) paths.push_back(SignPicture(n).toStdString());
  paths.push_back(":/pictures/quillora.svg");
  return paths;
}

struct Ink {
  int painted = 0;
  QRect box;  // bounding box of the painted pixels
};

Ink Render(QSvgRenderer& renderer, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, side, side));
  painter.end();
  Ink ink;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (qAlpha(image.pixel(x, y)) > 64) {
        ++ink.painted;
        ink.box |= QRect(x, y, 1, 1);
      }
  return ink;
}

class Picture : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { RegisterPictures(); }
};

TEST_P(Picture, LoadsAndRendersCentredAtBothSizes) {
  const std::string& path = GetParam();
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  const QByteArray svg = file.readAll();
  // Text would depend on the fonts of the user's machine.
  EXPECT_FALSE(svg.contains("<text")) << path;

  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid()) << path;
  for (int side : {32, 128}) {
    SCOPED_TRACE(path + " at " + std::to_string(side) + " px");
    const Ink ink = Render(renderer, side);
    ASSERT_GT(ink.painted, side * side / 20);
    // One set: every glyph fills a similar share of its square, unclipped,
    // and sits in the middle of it.
    const int extent = std::max(ink.box.width(), ink.box.height());
    EXPECT_GE(extent, side * 6 / 10);
    EXPECT_LT(extent, side);
    const QPointF offset = QRectF(ink.box).center() - QPointF(side / 2.0, side / 2.0);
    EXPECT_LE(std::abs(offset.x()), side * 0.08);
    EXPECT_LE(std::abs(offset.y()), side * 0.08);
  }
}

INSTANTIATE_TEST_SUITE_P(All, Picture, ::testing::ValuesIn(AllPictures()),
                         [](const auto& info) {
                           return QFileInfo(QString::fromStdString(info.param)).baseName().toStdString();
                         });

// Picture numbers follow the alphabetical order of the sign names, not the
// order of the zodiac; a swapped file would show the wrong glyph.
TEST(Pictures, EachSignsPictureNumberOpensThatSignsGlyph) {
  RegisterPictures();
  for (const SignInfo& sign : Signs) {
    SCOPED_TRACE(std::string(sign.name));
    QFile file(SignPicture(sign.picture));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray title = "<title>" + QByteArray(sign.name.data(), sign.name.size()) + "</title>";
    EXPECT_TRUE(file.readAll().contains(title));
  }
}

}  // namespace
}  // namespace quillora
