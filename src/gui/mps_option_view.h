// The dialog "Waypoint+<=>Mps Option" on screen, over its model MpsOption.
#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tess::proatlas {
class MpsOption;
}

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
  QGroupBox* Frame2_;
  QLineEdit* OptWptTrackLogStep_;
  QLabel* Label5_;
  QGroupBox* Frame1_;
  QLabel* Label3_;
  QLineEdit* OptMpsWptOrgName_;
  QLabel* Label4_;
  QLineEdit* OptMpsWptDestinationName_;
  QLabel* Label2_;
  QRadioButton* OptMpsWptRPnumberingUp_;
  QRadioButton* OptMpsWptRPnumberingDown_;
  QLabel* Label1_;
  QComboBox* OptUTCOffset_;
  QPushButton* OptMpsWptUpdate_;
  QPushButton* OptMpsWptOk_;
};

}  // namespace tess::gui
