/*
 * Gives each window test a fixture whose SetUp puts Qt's standard paths in test mode and swaps in
 * an end handler that only counts into ends, and whose TearDown deletes the current input and
 * display windows, flushes queued deletions and restores the earlier handler. Helpers pick combo
 * entries by text, find actions by object name and fill a frmMain with the New York example.
 */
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

#include "app/program.h"
#include "entry/frmMain.h"
#include "reading/frmDisplay.h"
#include "support/fake_seams.h"

namespace quillora::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    // Kept so TearDown can put back whatever handler was installed before this test.
    previousEnd_ = SetEndHandler([this] { ++ends; });
  }
  void TearDown() override {
    delete frmDisplay::current();
    delete frmMain::current();
    // Destroys objects queued by deleteLater, so no window from this test survives into the next.
    SettleDeletes();
    SetEndHandler(previousEnd_);
  }

  static void SettleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  static void Choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    // findText gives -1 when the text is absent; the ASSERT then leaves only Choose, and the
    // calling test carries on.
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
  }

  static QAction* Action(QWidget* window, const char* name) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT, since ASSERT needs a void function; a missing action still
    // returns nullptr to the caller.
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  // The complete example: 15 June 1980, 10:30, New York's zone and place.
  static void TypeExample(frmMain* w) {
    QTest::keyClicks(w->txtName, "ann");
    w->cboMonth->setCurrentIndex(5);
    Choose(w->cboDate, "15");
    Choose(w->cboYear, "1980");
    Choose(w->cboHH, "10");
    Choose(w->cboMM, "30");
    QTest::keyClicks(w->txtMCity, "New York");
    QTest::keyClicks(w->txtMState, "NY");
    QTest::keyClicks(w->txtMCountry, "USA");
    QTest::keyClicks(w->txtLonD, "74");
    QTest::keyClicks(w->txtLonM, "0");
    w->optLongWest->setChecked(true);
    QTest::keyClicks(w->txtLatD, "40");
    QTest::keyClicks(w->txtLatM, "43");
    Choose(w->cmbTimeZone, "Eastern Standard Time,EST,5.0");
  }

  FakeSeams seams;
  int ends = 0;

 private:
  EndHandler previousEnd_;
};

}  // namespace quillora::testing
