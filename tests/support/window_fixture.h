#pragma once
// Shared by the window tests: the windows come and go through the program's
// navigator; every dialog is answered through FakeSeams, program ends are
// counted instead of ending, and no window is left behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "app/navigator.h"
#include "gui/common/program.h"
#include "gui/entry/input_window.h"
#include "gui/reading/reading_window.h"
#include "support/example_input.h"
#include "support/fake_seams.h"

namespace quillora::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    previousEnd_ = SetEndHandler([this] { ++ends; });
    nav = std::make_unique<Navigator>();
  }
  void TearDown() override {
    nav.reset();
    SettleDeletes();
    SetEndHandler(previousEnd_);
  }

  static void SettleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  static QAction* Action(QWidget* window, const char* name) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  static void TypeExample(InputWindow* w) { ASSERT_TRUE(TypeExampleInput(w)); }

  FakeSeams seams;
  std::unique_ptr<Navigator> nav;
  int ends = 0;

 private:
  EndHandler previousEnd_;
};

}  // namespace quillora::testing
