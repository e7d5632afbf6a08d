// Qt's own texts in the window are Japanese: the buttons of the message boxes
// and the labels and buttons of the file dialogs.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "desktop_fixture.h"
#include "gui/drop_button.h"

namespace tess::gui::testing {
namespace {

// A caption without its keyboard accelerator: "はい(&Y)" reads "はい".
std::string Plain(QString caption) {
  caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  caption.remove(QLatin1Char('&'));
  return caption.trimmed().toStdString();
}

std::vector<std::string> Plain(const std::vector<std::string>& captions) {
  std::vector<std::string> out;
  for (const std::string& c : captions) out.push_back(Plain(QString::fromStdString(c)));
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(DesktopTest, MessageBoxButtonsAreJapanese) {
  QtUserInterface ui;
  person_.Answer(QMessageBox::No);
  EXPECT_EQ(ui.Message("上書きしますか？", app::MessageButtons::YesNo, "Tessaloran"), app::MessageAnswer::No);
  person_.Answer(QMessageBox::Cancel);
  EXPECT_EQ(ui.Message("上書きしますか？", app::MessageButtons::OkCancel, "Tessaloran"), app::MessageAnswer::Cancel);
  ui.Message("終わりました", app::MessageButtons::Ok, "Tessaloran");
  ASSERT_EQ(person_.messages().size(), 3u);
  EXPECT_EQ(Plain(person_.messages()[0].buttons), (std::vector<std::string>{"いいえ", "はい"}));
  EXPECT_EQ(Plain(person_.messages()[1].buttons), (std::vector<std::string>{"OK", "キャンセル"}));
  EXPECT_EQ(Plain(person_.messages()[2].buttons), (std::vector<std::string>{"OK"}));
}

// The labels of Qt's file dialog and its buttons, as the import button shows it.
TEST_F(DesktopTest, FileDialogIsJapanese) {
  std::map<std::string, std::string> labels;
  std::vector<std::string> buttons;
  person_.OnFileDialog([&](QFileDialog& dialog) {
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name))) labels[name] = Plain(label->text());
    }
    if (auto* box = dialog.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
  });
  person_.ChooseFile("");  // cancel
  QTest::mouseClick(c().Button("FileImport"), Qt::LeftButton);
  EXPECT_EQ(labels["lookInLabel"], "アドレス:");
  EXPECT_EQ(labels["fileNameLabel"], "ファイル名:");
  EXPECT_EQ(labels["fileTypeLabel"], "ファイルの種類:");
  EXPECT_EQ(Plain(buttons), (std::vector<std::string>{"キャンセル", "開く"}));
}

}  // namespace
}  // namespace tess::gui::testing
