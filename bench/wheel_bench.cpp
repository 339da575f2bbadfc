// The wheel: laying it out, drawing it at 1024 px, and the whole picture file
// (SVG and PNG) the export and the companion write.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "bench/varied_charts.h"
#include "core/wheel/wheel_layout.h"
#include "gui/wheel/chart_picture.h"
#include "gui/wheel/wheel_painter.h"

namespace quillora {
namespace {

// Varied skies, so no timing rests on one uncrowded chart.
std::vector<ChartPositions> Charts() {
  std::vector<ChartPositions> charts;
  for (const EngineInput& in : bench::VariedCharts(64)) charts.push_back(ComputeSkyChart(in));
  return charts;
}

void BM_LayoutWheel(benchmark::State& state) {
  const auto charts = Charts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutWheel(charts[i++ % charts.size()]));
}
BENCHMARK(BM_LayoutWheel);

void BM_PaintWheel1024(benchmark::State& state) {
  std::vector<WheelLayout> layouts;
  for (const ChartPositions& c : Charts()) layouts.push_back(LayoutWheel(c));
  QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
  const ui::ChartInks inks = ui::ChartInks::BlackOnWhite();
  std::size_t i = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    ui::PaintWheel(painter, QRectF(0, 0, 1024, 1024), layouts[i++ % layouts.size()], inks, {QStringLiteral("ANN")});
  }
}
BENCHMARK(BM_PaintWheel1024)->Unit(benchmark::kMillisecond);

// The same drawing into an SVG generator: the painting and the SVG text it
// makes, without turning the text into a file's bytes.
void BM_PaintWheelSvg1024(benchmark::State& state) {
  std::vector<WheelLayout> layouts;
  for (const ChartPositions& c : Charts()) layouts.push_back(LayoutWheel(c));
  const ui::ChartInks inks = ui::ChartInks::BlackOnWhite();
  QByteArray bytes;
  std::size_t i = 0;
  for (auto _ : state) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(1024, 1024));
    svg.setViewBox(QRectF(0, 0, 1024, 1024));
    QPainter painter(&svg);
    ui::PaintWheel(painter, QRectF(0, 0, 1024, 1024), layouts[i++ % layouts.size()], inks, {QStringLiteral("ANN")});
    painter.end();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PaintWheelSvg1024)->Unit(benchmark::kMillisecond);

void BM_PictureFile(benchmark::State& state) {
  const auto format = static_cast<ui::PictureFormat>(state.range(0));
  const auto charts = Charts();
  const ui::ChartInks inks = ui::ChartInks::BlackOnWhite();
  std::size_t i = 0;
  for (auto _ : state) {
    const WheelLayout layout = LayoutWheel(charts[i++ % charts.size()]);
    benchmark::DoNotOptimize(ui::ChartPictureBytes(
        [&](QPainter& painter, const QRectF& area) { ui::PaintWheel(painter, area, layout, inks); }, QSize(1024, 1024),
        format, QStringLiteral("ANN")));
  }
  state.SetLabel(format == ui::PictureFormat::Svg ? "SVG" : "PNG");
}
BENCHMARK(BM_PictureFile)
    ->Arg(static_cast<int>(ui::PictureFormat::Svg))
    ->Arg(static_cast<int>(ui::PictureFormat::Png))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillora

int main(int argc, char** argv) {
  // Fonts need a GUI application; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
