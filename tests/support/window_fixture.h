#pragma once
// Shared by the window tests: answers every dialog through FakeSeams, counts
// program ends instead of ending, and leaves no window behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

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
  }
  void TearDown() override {
    delete frmDisplay::current();
    delete frmMain::current();
    SettleDeletes();
    SetEndHandler(previousEnd_);
  }

  static void SettleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  static QAction* Action(QWidget* window, const char* name) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  static void TypeExample(frmMain* w) { ASSERT_TRUE(TypeExampleInput(w)); }

  FakeSeams seams;
  int ends = 0;

 private:
  EndHandler previousEnd_;
};

}  // namespace quillora::testing
