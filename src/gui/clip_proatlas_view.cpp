/*
 * Puts the ClipProAtlas model on screen as a modal dialog and hands the user's actions back to it.
 * Clicks, list picks, Enter and double clicks go through the same three steps: CopyToModel carries
 * typed texts and the focus over, one model method runs, and AfterEvent redraws and ends the
 * dialog if the model has closed. The view keeps only a reference, so the model must outlive it.
 */
#include "gui/clip_proatlas_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tess::gui {
namespace {

// The point options stand on a square whose corners are 32 pixels apart,
// with the centre option in its middle.
constexpr int kCorner = 32;
constexpr int kOption = 16;

}  // namespace

ClipProAtlasView::ClipProAtlasView(proatlas::ClipProAtlas& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(QText(proatlas::ClipProAtlas::kCaption));
  setModal(true);
  // Has to come first: the lookups by name below find only widgets that Create has made.
  widgets_.Create(*this, proatlas::ClipProAtlasRows());
  const auto& w = widgets_;

  for (const char* name : {"ClipLat", "ClipLon"}) {
    QLabel* label = w.Label(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
  }

  QGroupBox* points = w.Group("ClipPnt");
  // 32 + 16 + 8 = 56 pixels: the outer options cover 4 to 20 and 36 to 52, which leaves a margin
  // of 4 on each side.
  points->setFixedSize(kCorner + kOption + 8, kCorner + kOption + 8);
  // Index 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, 0 centre.
  const std::array<QPoint, 5> places = {QPoint{kCorner / 2, kCorner / 2}, QPoint{0, 0}, QPoint{kCorner, 0},
                                        QPoint{0, kCorner}, QPoint{kCorner, kCorner}};
  for (int i = 0; i < 5; ++i) {
    QRadioButton* option = w.Option("ClipPnt", i);
    option->setGeometry(places[static_cast<std::size_t>(i)].x() + 4, places[static_cast<std::size_t>(i)].y() + 4,
                        kOption, kOption);
    // The setChecked calls in Draw do not emit clicked, so a redraw cannot run this handler again.
    // i is captured by value because the loop goes on changing it.
    connect(option, &QRadioButton::clicked, this, [this, i] {
      CopyToModel();
      model_.ClickPoint(i);
      AfterEvent();
    });
  }

  for (const char* name : {"SmblType", "DsplType"}) w.ComboBox(name)->setMinimumContentsLength(18);
  // Enter belongs to the focus order of the model, not to a default button.
  for (const char* name : {"Ok", "Cancel"}) {
    auto* button = w.Get<QPushButton>(name);
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  auto* layout = new QGridLayout(this);
  layout->addWidget(points, 0, 0, 2, 1);
  layout->addWidget(w.Label("ClipLat"), 0, 1);
  layout->addWidget(w.Label("Label3"), 0, 2, 2, 1);
  layout->addWidget(w.Label("ClipLon"), 1, 1);
  layout->addWidget(w.Label("Label1"), 2, 0);
  layout->addWidget(w.TextBox("ClipIdent"), 2, 1, 1, 2);
  layout->addWidget(w.Label("Label2"), 3, 0);
  layout->addWidget(w.TextBox("ClipCmnt"), 3, 1, 1, 2);
  layout->addWidget(w.ComboBox("SmblType"), 4, 0, 1, 3);
  layout->addWidget(w.ComboBox("DsplType"), 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(w.Button("Ok"));
  buttons->addWidget(w.Button("Cancel"));
  layout->addLayout(buttons, 6, 0, 1, 3);

  // Enter and double clicks in the boxes of the focus order go to the model.
  for (const char* name : {"ClipIdent", "ClipCmnt", "SmblType", "DsplType"}) {
    QWidget* box = w.Get(name);
    box->installEventFilter(this);
    // Filtering both the combo box and its inner line edit catches a key press delivered to
    // either.
    if (auto* list = qobject_cast<QComboBox*>(box); list != nullptr && list->lineEdit() != nullptr)
      list->lineEdit()->installEventFilter(this);
  }

  // activated reports a user's pick, not the setCurrentIndex calls made while drawing, so Refresh
  // does not select again.
  connect(w.ComboBox("SmblType"), &QComboBox::activated, this, [this](int item) {
    CopyToModel();
    model_.SelectSymbol(static_cast<std::size_t>(item));
    AfterEvent();
  });
  connect(w.ComboBox("DsplType"), &QComboBox::activated, this, [this](int item) {
    CopyToModel();
    model_.SelectDisplay(static_cast<std::size_t>(item));
    AfterEvent();
  });
  connect(w.Button("Ok"), &QPushButton::clicked, this, [this] {
    CopyToModel();
    model_.Ok();
    AfterEvent();
  });
  connect(w.Button("Cancel"), &QPushButton::clicked, this, [this] {
    CopyToModel();
    model_.Cancel();
    AfterEvent();
  });
}

void ClipProAtlasView::Run() {
  if (!model_.visible()) model_.Show();
  Refresh();
  // Asked again because Show decides whether the model is open; exec on a closed model would leave
  // a dialog that nothing has ended.
  if (model_.visible()) exec();
}

void ClipProAtlasView::Refresh() {
  // Drawn before the focus moves, since a widget that is still disabled does not accept setFocus.
  widgets_.Draw(model_);
  // The input focus follows the model: the control of that name ("ClipPnt"
  // names a group, no one widget, and leaves the focus where it is).
  QWidget* target = widgets_.ByObjectName(model_.focus);
  if (target != nullptr && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

// Must run before the model method of an event: the Refresh that follows writes the model's texts
// into the boxes and would otherwise undo what was typed. With the focus on no known control, the
// model keeps its previous focus name.
void ClipProAtlasView::CopyToModel() {
  widgets_.TakeTexts(model_);
  const std::string_view focused = widgets_.NameOf(focusWidget());
  if (!focused.empty()) model_.focus = focused;
}

void ClipProAtlasView::AfterEvent() {
  Refresh();
  // Ok and Cancel both end with Accepted, so the result code does not tell them apart; Run ignores
  // it. done does not pass through reject, and isVisible keeps it from running on a dialog already
  // hidden.
  if (!model_.visible() && isVisible()) done(QDialog::Accepted);
}

bool ClipProAtlasView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CopyToModel();
      const bool taken = model_.EnterKey();
      AfterEvent();
      // An Enter the model did not take goes on to the box's own handling, after the redraw.
      if (taken) return true;
    }
  } else if (event->type() == QEvent::MouseButtonDblClick &&
             (watched == widgets_.TextBox("ClipIdent") || watched == widgets_.TextBox("ClipCmnt"))) {
    CopyToModel();
    if (watched == widgets_.TextBox("ClipIdent")) {
      model_.DoubleClickIdent();
    } else {
      model_.DoubleClickCmnt();
    }
    AfterEvent();
    // Stops the event here, so the line edit does not also select the word under the pointer.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ClipProAtlasView::reject() {
  // The model is closed first, and only if still open. Typed texts are not copied over on this way
  // out.
  if (model_.visible()) model_.Close();
  QDialog::reject();
}

}  // namespace tess::gui
