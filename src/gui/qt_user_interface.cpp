/*
 * Answers the model's requests with blocking Qt dialogs over the main window. A request first
 * refreshes the attached view, then runs a nested event loop, and the outcome is turned into the
 * port's own result types. Before a view is attached the same calls work without a parent and
 * without the refresh.
 */
#include "gui/qt_user_interface.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "gui/clip_proatlas_view.h"
#include "gui/main_view.h"
#include "gui/mps_option_view.h"
#include "gui/qt_text.h"

namespace tess::gui {
QWidget* QtUserInterface::parent() const { return view_ != nullptr ? &view_->window() : nullptr; }

app::MessageAnswer QtUserInterface::Message(std::string_view text, app::MessageButtons buttons,
                                            std::string_view title) {
  if (view_ != nullptr) view_->Refresh();  // the window shows what led to the message
  QMessageBox box(parent());
  box.setWindowTitle(QText(title));
  box.setText(QText(text));
  switch (buttons) {
    case app::MessageButtons::Ok:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case app::MessageButtons::OkCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case app::MessageButtons::YesNo:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  box.exec();
  // A box closed by its title bar counts as its cancelling button.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return app::MessageAnswer::Yes;
    case QMessageBox::No: return app::MessageAnswer::No;
    case QMessageBox::Cancel: return app::MessageAnswer::Cancel;
    case QMessageBox::Ok: return app::MessageAnswer::Ok;
    default: break;
  }
  // Reached when clickedButton() gives none of the four buttons, for example null. A YesNo box
  // then answers No and an OkCancel box Cancel, so consent is never assumed where the box offered
  // a refusal.
  switch (buttons) {
    case app::MessageButtons::YesNo: return app::MessageAnswer::No;
    case app::MessageButtons::OkCancel: return app::MessageAnswer::Cancel;
    case app::MessageButtons::Ok: break;
  }
  return app::MessageAnswer::Ok;
}

// Gives one entry for each filter in the same order, which FileDialog relies on to turn positions
// into filter numbers.
QStringList QtNameFilters(const std::vector<app::FileFilter>& filters) {
  QStringList result;
  for (const app::FileFilter& filter : filters) {
    const QString pattern = QText(filter.pattern);
    const QString qtPattern = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
    QString description = QText(filter.description);
    // A description may already end with its pattern, which would then show twice. "Text (*.txt)"
    // with *.txt is cut to "Text" and comes out as "Text (*.txt)"; "All (*.*)" comes out as "All
    // (*)". The comparison uses the pattern as given, not Qt's form of it.
    const QString shown = QStringLiteral("(%1)").arg(pattern);
    if (description.endsWith(shown)) {
      description.chop(shown.size());
      description = description.trimmed();
    }
    result << QStringLiteral("%1 (%2)").arg(description, qtPattern);
  }
  return result;
}

std::optional<app::FileDialogResult> QtUserInterface::FileDialog(const app::FileDialogRequest& request) {
  if (view_ != nullptr) view_->Refresh();
  QFileDialog dialog(parent());
  dialog.setWindowTitle(request.save ? QStringLiteral("名前を付けて保存") : QStringLiteral("ファイルを開く"));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // AnyFile lets a name that does not exist yet be entered for saving.
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The window asks its own overwrite question; the path comes back as entered.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // Qt's own dialog on every desktop, so that its texts are Qt's Japanese ones.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QStringList filters = QtNameFilters(request.filters);
  dialog.setNameFilters(filters);
  // Filter numbers count from 1, so 2 selects index 1; a number outside the list, such as 0,
  // leaves Qt's own choice.
  const qsizetype selected = request.selectedFilter - 1;
  if (selected >= 0 && selected < filters.size()) dialog.selectNameFilter(filters[selected]);
  if (!request.fileName.empty()) dialog.selectFile(QText(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // An unknown filter gives index -1 and so number 0; of two equal entries the first is reported.
  const auto chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return app::FileDialogResult{dialog.selectedFiles().first().toStdString(), chosen + 1};
}

void QtUserInterface::ShowMpsOption(proatlas::MpsOption& dialog) {
  if (view_ != nullptr) view_->Refresh();
  // The view can live on the stack because Run returns only once the dialog has ended.
  MpsOptionView view(dialog, parent());
  view.Run();
}

void QtUserInterface::ShowClipProAtlas(proatlas::ClipProAtlas& dialog) {
  if (view_ != nullptr) view_->Refresh();
  ClipProAtlasView view(dialog, parent());
  view.Run();
}

// Handles the events already waiting and returns without blocking. Click handlers run inside this
// call, so the command that yields must expect its state to have changed afterwards.
void QtUserInterface::Yield() {
  if (view_ != nullptr) view_->Refresh();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Unlike Yield this runs no events itself.
void QtUserInterface::Changed() {
  if (view_ != nullptr) view_->Refresh();
}

}  // namespace tess::gui
