// The dialog "Clip from ProAtlas" on screen, over its model ClipProAtlas: the
// five point options on a small square, the Enter-key order and the
// double-click swap of the Ident and Cmnt boxes.
#pragma once

#include <QDialog>

#include "gui/control_widgets.h"
#include "proatlas/clip_proatlas.h"

namespace tess::gui {

class ClipProAtlasView : public QDialog {
  Q_OBJECT
 public:
  ClipProAtlasView(proatlas::ClipProAtlas& model, QWidget* parent = nullptr);

  // Shows the dialog modally until the model closes it (Ok, Cancel, title bar).
  void Run();
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // Escape and the title bar

 private:
  void CopyToModel();  // texts and the focused control
  void AfterEvent();   // draws the model and ends the dialog once the model has closed

  proatlas::ClipProAtlas& model_;
  ControlWidgets<proatlas::ClipProAtlasRow> widgets_;
};

}  // namespace tess::gui
