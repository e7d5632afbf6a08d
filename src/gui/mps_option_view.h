// The dialog "Waypoint+<=>Mps Option" on screen, over its model MpsOption.
#pragma once

#include <QDialog>

#include "gui/control_widgets.h"
#include "proatlas/mps_options.h"

namespace tess::gui {

class MpsOptionView : public QDialog {
  Q_OBJECT
 public:
  MpsOptionView(proatlas::MpsOption& model, QWidget* parent = nullptr);

  // Shows the dialog modally until the model closes it (OK) or the title bar does.
  void Run();
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape and the title bar: close without Update

 private:
  void CopyTextsToModel();
  void ShowRefusal();  // the message of a refused Update or OK
  void AfterEvent();  // draws the model and ends the dialog once the model has closed

  proatlas::MpsOption& model_;
  ControlWidgets<proatlas::MpsOptionRow> widgets_;
};

}  // namespace tess::gui
