// A fresh desktop program for each test: the model, its window on the
// offscreen platform, and a person answering the modal windows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "gui/desktop.h"
#include "gui_app.h"
#include "modal_answers.h"

namespace tess::gui::testing {

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }

  MainWindow& window() { return desktop_.window(); }
  const MainControls& c() { return desktop_.window().controls(); }
  app::TessaloranMain& model() { return desktop_.model(); }

  // Replaces the text of a box by typing, one key at a time.
  static void Type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }

  QApplication& app_ = App();  // made before any widget
  ModalAnswers person_;
  Desktop desktop_{"tessaloran"};
};

}  // namespace tess::gui::testing
