// The user-interface port on Qt: message boxes, file dialogs, the two modal
// dialogs, and the yield that lets clicks through while a command runs.
#pragma once

#include <QStringList>

#include "app/ports.h"

class QWidget;

namespace tess::gui {

class MainView;

class QtUserInterface final : public app::UserInterface {
 public:
  // The view is attached once the model that uses this port exists.
  void Attach(MainView* view) { view_ = view; }

  app::MessageAnswer Message(std::string_view text, app::MessageButtons buttons, std::string_view title) override;
  std::optional<app::FileDialogResult> FileDialog(const app::FileDialogRequest& request) override;
  void ShowMpsOption(proatlas::MpsOption& dialog) override;
  void ShowClipProAtlas(proatlas::ClipProAtlas& dialog) override;
  void Yield() override;
  void Changed() override;

 private:
  QWidget* parent() const;
  MainView* view_ = nullptr;
};

// The filters of a file dialog in Qt's form, "description (pattern)". The
// all-files pattern *.* becomes *, so that names without a dot are listed too.
QStringList QtNameFilters(const std::vector<app::FileFilter>& filters);

}  // namespace tess::gui
