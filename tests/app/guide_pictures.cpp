// Takes the user guide's pictures of the windows, each at a fixed, modest
// size, so a new picture after a change to a window differs only where the
// window did.
// Usage: guide_pictures FOLDER (run offscreen on a 1366x768 screen: see
// data/help/pictures/README).
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "app/navigator.h"
#include "gui/common/program.h"
#include "gui/common/widgets.h"
#include "gui/entry/input_window.h"
#include "gui/places/find_place_dialog.h"
#include "gui/reading/reading_window.h"
#include "gui/report/report_window.h"
#include "support/example_input.h"

using namespace quillora;

namespace {

bool failed = false;

void WaitShown(QWidget* w) {
  (void)QTest::qWaitForWindowExposed(w, 5000);
  QCoreApplication::processEvents();
}

// A window's picture in at most 256 colors: the commonest ones kept exactly,
// the rare ones (the edges of smoothed lines and letters) given the nearest
// kept color. A window has few colors, so this stays sharp at a fraction of
// the size.
QImage FewColors(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) ++counts[rgb.pixel(x, y)];
  std::vector<std::pair<int, QRgb>> byCount;
  for (const auto& [color, count] : counts) byCount.emplace_back(count, color);
  std::sort(byCount.begin(), byCount.end(), std::greater<>());
  if (byCount.size() > 256) byCount.resize(256);
  QList<QRgb> palette;
  for (const auto& kept : byCount) palette.append(kept.second);
  std::map<QRgb, int> index;
  for (const auto& [color, count] : counts) {
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
      const int dr = qRed(color) - qRed(palette[i]), dg = qGreen(color) - qGreen(palette[i]),
                db = qBlue(color) - qBlue(palette[i]);
      if (const int d = dr * dr + dg * dg + db * db; d < bestDistance) best = i, bestDistance = d;
    }
    index[color] = best;
  }
  QImage out(rgb.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) out.setPixel(x, y, static_cast<uint>(index[rgb.pixel(x, y)]));
  return out;
}

// The window at `size` (its own size when empty), saved with the strongest
// compression PNG offers.
void Save(QWidget* w, QSize size, const QString& folder, const char* name) {
  if (size.isValid()) w->resize(size);
  QCoreApplication::processEvents();
  const QString path = QDir(folder).filePath(QString::fromLatin1(name));
  const bool saved = FewColors(w->grab().toImage()).save(path, "PNG", 0);
  failed = failed || !saved;
  std::printf("%s %s (%dx%d)\n", saved ? "saved" : "FAILED", qPrintable(path), w->width(), w->height());
}

}  // namespace

int main(int argc, char** argv) {
  // Settings of their own: no remembered window place or positions choice
  // of whoever runs this reaches the pictures.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: guide_pictures FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(ui::ProgramFont());
  SetEndHandler([] {});

  const QSize reading(1024, 660);
  Navigator navigator;
  InputWindow* input = navigator.showInput();
  WaitShown(input);
  if (!quillora::testing::TypeExampleInput(input, "ann")) failed = true;
  input->chkDST->setChecked(true);  // New York kept summer time in June 1980
  Save(input, {}, folder, "input.png");

  input->cmdRashi->click();
  ReadingWindow* display = navigator.readingWindow();
  if (display == nullptr) {
    std::fprintf(stderr, "no reading window\n");
    return 1;
  }
  WaitShown(display);
  const struct {
    int tab;
    const char* name;
  } tabs[] = {{0, "reading-chart.png"}, {1, "reading-theme.png"}, {2, "reading-aspects.png"}, {3, "reading-wheel.png"}};
  for (const auto& t : tabs) {
    display->SSTab1->setCurrentIndex(t.tab);
    Save(display, reading, folder, t.name);
  }
  {
    ReportWindow report(display->reading(), display);
    report.show();
    WaitShown(&report);
    Save(&report, QSize(760, 560), folder, "report.png");
  }

  // Find Place on a night the clocks went back, so the picture shows the
  // question a doubled hour asks as well as a chosen town.
  display->cmdBack->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  input = navigator.inputWindow();
  WaitShown(input);
  InputForm form = quillora::testing::ExampleForm();
  form.name = "ANN";
  form.day = 28, form.month = 9, form.year = 1980, form.hour = 2, form.minute = 30;
  input->setForm(form);
  input->cmdFindPlace->click();
  auto* find = input->findChild<places::FindPlaceDialog*>(QStringLiteral("frmFindPlace"));
  if (find == nullptr) {
    std::fprintf(stderr, "no Find Place dialog\n");
    return 1;
  }
  WaitShown(find);
  find->txtCity->setText(QStringLiteral("madrid"));
  if (find->lstPlaces->topLevelItemCount() == 0) {
    std::fprintf(stderr, "Find Place found no Madrid\n");
    return 1;
  }
  find->lstPlaces->setCurrentItem(find->lstPlaces->topLevelItem(0));
  emit find->lstPlaces->itemActivated(find->lstPlaces->topLevelItem(0), 0);
  Save(find, {}, folder, "find-place.png");
  find->reject();
  return failed ? 1 : 0;
}
