/*
 * Builds the option dialog from the model's rows and keeps the two in step. Each click handler
 * first copies the typed texts into the model, then calls the model, then redraws from it. The
 * model decides when the dialog ends: once it is no longer visible, the modal loop started by Run
 * is finished.
 */
#include "gui/mps_option_view.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tess::gui {

MpsOptionView::MpsOptionView(proatlas::MpsOption& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QText(proatlas::MpsOption::kCaption));
  setModal(true);
  // The widgets must exist before the lines below look them up by name to place and connect them.
  widgets_.Create(*this, proatlas::MpsOptionRows());
  const auto& w = widgets_;

  w.Label("Label5")->setWordWrap(true);
  auto* step = new QHBoxLayout(w.Frame("Frame2"));
  w.TextBox("OptWptTrackLogStep")->setMaximumWidth(48);
  step->addWidget(w.TextBox("OptWptTrackLogStep"));
  step->addWidget(w.Label("Label5"), 1);

  auto* route = new QGridLayout(w.Frame("Frame1"));
  route->addWidget(w.Label("Label3"), 0, 0);
  // Spans columns 1 and 2, which the two numbering options further down share.
  route->addWidget(w.TextBox("OptMpsWptOrgName"), 0, 1, 1, 2);
  route->addWidget(w.Label("Label4"), 1, 0);
  route->addWidget(w.TextBox("OptMpsWptDestinationName"), 1, 1, 1, 2);
  route->addWidget(w.Label("Label2"), 2, 0);
  route->addWidget(w.Option("OptMpsWptRPnumbering", proatlas::MpsOption::kRpUp), 2, 1);
  route->addWidget(w.Option("OptMpsWptRPnumbering", proatlas::MpsOption::kRpDown), 2, 2);

  // Enter in a text box presses nothing: only a click on a button acts.
  for (const char* name : {"OptMpsWptUpdate", "OptMpsWptOk"}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one.
    auto* button = w.Get<QPushButton>(name);
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(w.Label("Label1"));
  bottom->addWidget(w.ComboBox("OptUTCOffset"));
  bottom->addStretch(1);
  bottom->addWidget(w.Button("OptMpsWptUpdate"));
  bottom->addWidget(w.Button("OptMpsWptOk"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(w.Frame("Frame2"));
  layout->addWidget(w.Frame("Frame1"));
  layout->addLayout(bottom);
  // Asked for only after the layouts are filled, because the hint is computed from their contents.
  resize(480, sizeHint().height());

  for (const int option : {proatlas::MpsOption::kRpUp, proatlas::MpsOption::kRpDown}) {
    connect(w.Option("OptMpsWptRPnumbering", option), &QRadioButton::clicked, this, [this, option] {
      // Comes before the model call because AfterEvent redraws the widgets from the model, and
      // text not yet copied would be overwritten.
      CopyTextsToModel();
      model_.SelectRpNumbering(option == proatlas::MpsOption::kRpUp);
      AfterEvent();
    });
  }
  connect(w.Button("OptMpsWptUpdate"), &QPushButton::clicked, this, [this] {
    CopyTextsToModel();
    model_.Update();
    ShowRefusal();
    AfterEvent();
  });
  connect(w.Button("OptMpsWptOk"), &QPushButton::clicked, this, [this] {
    CopyTextsToModel();
    model_.Ok();
    ShowRefusal();
    AfterEvent();
  });
}

void MpsOptionView::Run() {
  // A model that is already visible is not loaded again; one still not visible after Load is never
  // shown.
  if (!model_.visible()) model_.Load();
  Refresh();
  if (model_.visible()) exec();
}

void MpsOptionView::Refresh() { widgets_.Draw(model_); }

void MpsOptionView::CopyTextsToModel() { widgets_.TakeTexts(model_); }

void MpsOptionView::AfterEvent() {
  Refresh();
  // The isVisible() test keeps done() from being called on a dialog that is not on screen.
  if (!model_.visible() && isVisible()) done(QDialog::Accepted);
}

void MpsOptionView::ShowRefusal() {
  // A value the options cannot hold is refused: the dialog stays open and says so.
  if (model_.refusal().empty()) return;
  QMessageBox::information(this, QStringLiteral("Tessaloran"), QString::fromStdString(std::string(model_.refusal())));
}

void MpsOptionView::closeEvent(QCloseEvent* event) {
  // QDialog's closeEvent calls reject() on a visible dialog, so both overrides ask visible() first
  // and Close is not repeated once the model reports itself closed.
  if (model_.visible()) model_.Close();
  QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the model has to be closed from this path too.
void MpsOptionView::reject() {
  if (model_.visible()) model_.Close();
  QDialog::reject();
}

}  // namespace tess::gui
