/*
 * Builds a modal dialog and keeps its widgets and its model in step in both directions. Each
 * button click takes the same path: the typed texts go into the model, the model acts, and the
 * widgets are drawn again from it. The model's visible() decides whether the dialog stays open, so
 * it is asked after each action, and the modal loop ends once it is false. Closing from the
 * window's side tells the model first.
 */
#include "gui/mps_option_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialog_mirror.h"
#include "proatlas/mps_options.h"

namespace tess::gui {
namespace {

// Hands the pointer back with its own type, so that creating, naming and storing a widget fit in
// one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

// The model is held by reference and must outlive the dialog. Apart from the title no text is set
// here: Refresh pairs each widget with its model field, so it has to run before the dialog is
// shown, as Run does.
MpsOptionView::MpsOptionView(proatlas::MpsOption& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QText(proatlas::MpsOption::kCaption));
  setModal(true);

  Frame2_ = Named(new QGroupBox(this), "Frame2");
  OptWptTrackLogStep_ = Named(new QLineEdit(Frame2_), "OptWptTrackLogStep");
  Label5_ = Named(new QLabel(Frame2_), "Label5");
  Label5_->setWordWrap(true);
  // A layout constructed with a widget installs itself there, so no setLayout call follows; the
  // same holds for Frame1_ and the dialog.
  auto* step = new QHBoxLayout(Frame2_);
  OptWptTrackLogStep_->setMaximumWidth(48);
  step->addWidget(OptWptTrackLogStep_);
  step->addWidget(Label5_, 1);

  Frame1_ = Named(new QGroupBox(this), "Frame1");
  Label3_ = Named(new QLabel(Frame1_), "Label3");
  OptMpsWptOrgName_ = Named(new QLineEdit(Frame1_), "OptMpsWptOrgName");
  Label4_ = Named(new QLabel(Frame1_), "Label4");
  OptMpsWptDestinationName_ = Named(new QLineEdit(Frame1_), "OptMpsWptDestinationName");
  Label2_ = Named(new QLabel(Frame1_), "Label2");
  // Both radio buttons share Frame1_ as parent, which makes them exclusive: checking one unchecks
  // the other.
  OptMpsWptRPnumberingUp_ = Named(new QRadioButton(Frame1_), "OptMpsWptRPnumberingUp");
  OptMpsWptRPnumberingDown_ = Named(new QRadioButton(Frame1_), "OptMpsWptRPnumberingDown");
  auto* route = new QGridLayout(Frame1_);
  route->addWidget(Label3_, 0, 0);
  // The text boxes span columns 1 and 2, which the last row needs separately for its two radio
  // buttons.
  route->addWidget(OptMpsWptOrgName_, 0, 1, 1, 2);
  route->addWidget(Label4_, 1, 0);
  route->addWidget(OptMpsWptDestinationName_, 1, 1, 1, 2);
  route->addWidget(Label2_, 2, 0);
  route->addWidget(OptMpsWptRPnumberingUp_, 2, 1);
  route->addWidget(OptMpsWptRPnumberingDown_, 2, 2);

  Label1_ = Named(new QLabel(this), "Label1");
  OptUTCOffset_ = Named(new QComboBox(this), "OptUTCOffset");
  OptUTCOffset_->setEditable(true);
  // An offset may be typed as well as picked; NoInsert keeps Enter from adding typed text to the
  // list.
  OptUTCOffset_->setInsertPolicy(QComboBox::NoInsert);
  OptMpsWptUpdate_ = Named(new QPushButton(this), "OptMpsWptUpdate");
  OptMpsWptOk_ = Named(new QPushButton(this), "OptMpsWptOk");
  // Enter in a text box presses nothing: only a click on a button acts.
  for (QPushButton* button : {OptMpsWptUpdate_, OptMpsWptOk_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // Made without a parent; addLayout below hands it to the outer layout.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label1_);
  bottom->addWidget(OptUTCOffset_);
  bottom->addStretch(1);
  bottom->addWidget(OptMpsWptUpdate_);
  bottom->addWidget(OptMpsWptOk_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame2_);
  layout->addWidget(Frame1_);
  layout->addLayout(bottom);
  // The height comes from the size hint, so this must follow the filling of the layouts.
  resize(480, sizeHint().height());

  // clicked is not emitted by setChecked, so drawing the button from the model cannot run this
  // handler again. The texts are copied first because AfterEvent draws everything from the model
  // and would otherwise undo what was typed.
  connect(OptMpsWptRPnumberingUp_, &QRadioButton::clicked, this, [this] {
    CopyTextsToModel();
    model_.SelectRpNumbering(true);
    AfterEvent();
  });
  connect(OptMpsWptRPnumberingDown_, &QRadioButton::clicked, this, [this] {
    CopyTextsToModel();
    model_.SelectRpNumbering(false);
    AfterEvent();
  });
  connect(OptMpsWptUpdate_, &QPushButton::clicked, this, [this] {
    CopyTextsToModel();
    model_.Update();
    ShowRefusal();
    AfterEvent();
  });
  connect(OptMpsWptOk_, &QPushButton::clicked, this, [this] {
    CopyTextsToModel();
    model_.Ok();
    // Before AfterEvent, so the message appears while the dialog still shows what was entered.
    ShowRefusal();
    AfterEvent();
  });
}

void MpsOptionView::Run() {
  if (!model_.visible()) model_.Load();
  Refresh();
  // Asked again after Load: exec() blocks until the dialog ends, so a model that is still not
  // visible must not start it.
  if (model_.visible()) exec();
}

void MpsOptionView::Refresh() {
  Mirror(Frame2_, model_.Frame2);
  Mirror(OptWptTrackLogStep_, model_.OptWptTrackLogStep);
  Mirror(Label5_, model_.Label5);
  Mirror(Frame1_, model_.Frame1);
  Mirror(Label3_, model_.Label3);
  Mirror(OptMpsWptOrgName_, model_.OptMpsWptOrgName);
  Mirror(Label4_, model_.Label4);
  Mirror(OptMpsWptDestinationName_, model_.OptMpsWptDestinationName);
  Mirror(Label2_, model_.Label2);
  Mirror(OptMpsWptRPnumberingUp_, model_.OptMpsWptRPnumberingUp);
  Mirror(OptMpsWptRPnumberingDown_, model_.OptMpsWptRPnumberingDown);
  Mirror(Label1_, model_.Label1);
  Mirror(OptUTCOffset_, model_.OptUTCOffset);
  Mirror(OptMpsWptUpdate_, model_.OptMpsWptUpdate);
  Mirror(OptMpsWptOk_, model_.OptMpsWptOk);
}

// The texts go over unchecked; a refusal shows only after Update or Ok. The radio choice is left
// out because SelectRpNumbering carries it.
void MpsOptionView::CopyTextsToModel() {
  model_.OptWptTrackLogStep.text = StdText(OptWptTrackLogStep_->text());
  model_.OptMpsWptOrgName.text = StdText(OptMpsWptOrgName_->text());
  model_.OptMpsWptDestinationName.text = StdText(OptMpsWptDestinationName_->text());
  model_.OptUTCOffset.text = StdText(OptUTCOffset_->currentText());
}

void MpsOptionView::AfterEvent() {
  Refresh();
  // isVisible() keeps done() away from a dialog that is not on screen; otherwise done() ends the
  // exec() in Run.
  if (!model_.visible() && isVisible()) done(QDialog::Accepted);
}

void MpsOptionView::ShowRefusal() {
  // A value the options cannot hold is refused: the dialog stays open and says so.
  if (model_.refusal().empty()) return;
  QMessageBox::information(this, QStringLiteral("Tessaloran"), QString::fromStdString(std::string(model_.refusal())));
}

// QDialog::closeEvent calls reject() on a visible dialog, so both overrides can run for one close;
// each tells the model only while it is still visible.
void MpsOptionView::closeEvent(QCloseEvent* event) {
  if (model_.visible()) model_.Close();
  QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the model has to be told here as well.
void MpsOptionView::reject() {
  if (model_.visible()) model_.Close();
  QDialog::reject();
}

}  // namespace tess::gui
