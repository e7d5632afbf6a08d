/*
 * Puts a dialog model on screen and carries the user's actions to it; the model decides and the
 * widgets follow. The constructor builds and wires the widgets. A click, list choice, Enter or
 * double click then takes one path: CopyToModel hands over the texts and the focus, a model method
 * acts, and AfterEvent redraws through Refresh and ends the dialog once the model is no longer
 * visible. Copying has to come first, since Refresh writes the model's texts back over the
 * widgets. The model is held by reference and must outlive the dialog.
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

#include "gui/dialog_mirror.h"
#include "proatlas/clip_proatlas.h"

namespace tess::gui {
namespace {

template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// The point options stand on a square whose corners are 32 pixels apart,
// with the centre option in its middle.
constexpr int kCorner = 32;
constexpr int kOption = 16;

QComboBox* ListBox(QWidget* parent, const char* name) {
  auto* box = Named(new QComboBox(parent), QLatin1String(name));
  box->setEditable(true);
  // Keeps a typed text out of the list when Enter is pressed; Mirror would otherwise find the list
  // different from the model's and refill it.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(18);
  return box;
}

}  // namespace

ClipProAtlasView::ClipProAtlasView(proatlas::ClipProAtlas& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(QText(proatlas::ClipProAtlas::kCaption));
  setModal(true);

  ClipLat_ = Named(new QLabel(this), QStringLiteral("ClipLat"));
  ClipLon_ = Named(new QLabel(this), QStringLiteral("ClipLon"));
  for (QLabel* label : {ClipLat_, ClipLon_}) {
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
  }
  Label3_ = Named(new QLabel(this), QStringLiteral("Label3"));

  Frame1_ = Named(new QGroupBox(this), QStringLiteral("Frame1"));
  // Leaves 4 pixels on each side of the 48 that the options cover: 32 + 16 + 8 = 56. Option 4 runs
  // from 36 to 52, the centre option from 20 to 36.
  Frame1_->setFixedSize(kCorner + kOption + 8, kCorner + kOption + 8);
  // Index 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, 0 centre.
  const std::array<QPoint, 5> places = {QPoint{kCorner / 2, kCorner / 2}, QPoint{0, 0}, QPoint{kCorner, 0},
                                        QPoint{0, kCorner}, QPoint{kCorner, kCorner}};
  for (int i = 0; i < 5; ++i) {
    ClipPnt_[i] = Named(new QRadioButton(Frame1_), QStringLiteral("ClipPnt(%1)").arg(i));
    ClipPnt_[i]->setGeometry(places[i].x() + 4, places[i].y() + 4, kOption, kOption);
    // setChecked does not emit clicked, so Refresh can redraw the options without running this
    // handler again.
    connect(ClipPnt_[i], &QRadioButton::clicked, this, [this, i] {
      CopyToModel();
      model_.ClickPoint(i);
      AfterEvent();
    });
  }

  Label1_ = Named(new QLabel(this), QStringLiteral("Label1"));
  ClipIdent_ = Named(new QLineEdit(this), QStringLiteral("ClipIdent"));
  Label2_ = Named(new QLabel(this), QStringLiteral("Label2"));
  ClipCmnt_ = Named(new QLineEdit(this), QStringLiteral("ClipCmnt"));
  SmblType_ = ListBox(this, "SmblType");
  DsplType_ = ListBox(this, "DsplType");
  Ok_ = Named(new QPushButton(this), QStringLiteral("Ok"));
  Cancel_ = Named(new QPushButton(this), QStringLiteral("Cancel"));
  // Enter belongs to the focus order of the model, not to a default button.
  for (QPushButton* button : {Ok_, Cancel_}) {
    // A push button in a QDialog is auto-default from the start, so this has to be switched off
    // explicitly.
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  auto* layout = new QGridLayout(this);
  layout->addWidget(Frame1_, 0, 0, 2, 1);
  layout->addWidget(ClipLat_, 0, 1);
  layout->addWidget(Label3_, 0, 2, 2, 1);
  layout->addWidget(ClipLon_, 1, 1);
  layout->addWidget(Label1_, 2, 0);
  layout->addWidget(ClipIdent_, 2, 1, 1, 2);
  layout->addWidget(Label2_, 3, 0);
  layout->addWidget(ClipCmnt_, 3, 1, 1, 2);
  layout->addWidget(SmblType_, 4, 0, 1, 3);
  layout->addWidget(DsplType_, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Ok_);
  buttons->addWidget(Cancel_);
  layout->addLayout(buttons, 6, 0, 1, 3);

  for (QWidget* widget : {static_cast<QWidget*>(ClipIdent_), static_cast<QWidget*>(ClipCmnt_),
                          static_cast<QWidget*>(SmblType_), static_cast<QWidget*>(DsplType_)}) {
    widget->installEventFilter(this);
  }
  // An editable box has a line edit inside it; both are watched so that Enter is caught whichever
  // of the two receives it.
  for (QComboBox* box : {SmblType_, DsplType_}) {
    if (box->lineEdit() != nullptr) box->lineEdit()->installEventFilter(this);
  }

  // activated reports a user's choice and stays silent when Refresh changes the index. item also
  // fits the model's list, because Mirror keeps the two lists equal.
  connect(SmblType_, &QComboBox::activated, this, [this](int item) {
    CopyToModel();
    model_.SelectSymbol(static_cast<std::size_t>(item));
    AfterEvent();
  });
  connect(DsplType_, &QComboBox::activated, this, [this](int item) {
    CopyToModel();
    model_.SelectDisplay(static_cast<std::size_t>(item));
    AfterEvent();
  });
  connect(Ok_, &QPushButton::clicked, this, [this] {
    CopyToModel();
    model_.Ok();
    AfterEvent();
  });
  connect(Cancel_, &QPushButton::clicked, this, [this] {
    CopyToModel();
    model_.Cancel();
    AfterEvent();
  });
}

void ClipProAtlasView::Run() {
  // A model that is already visible is not shown again. exec is entered only while the model is
  // visible, since the dialog ends when the model stops being so.
  if (!model_.visible()) model_.Show();
  Refresh();
  if (model_.visible()) exec();
}

void ClipProAtlasView::Refresh() {
  Mirror(ClipLat_, model_.ClipLat);
  Mirror(ClipLon_, model_.ClipLon);
  Mirror(Label3_, model_.Label3);
  Mirror(Frame1_, model_.Frame1);
  for (std::size_t i = 0; i < ClipPnt_.size(); ++i) Mirror(ClipPnt_[i], model_.ClipPnt[i]);
  Mirror(Label1_, model_.Label1);
  Mirror(ClipIdent_, model_.ClipIdent);
  Mirror(Label2_, model_.Label2);
  Mirror(ClipCmnt_, model_.ClipCmnt);
  Mirror(SmblType_, model_.SmblType);
  Mirror(DsplType_, model_.DsplType);
  Mirror(Ok_, model_.OkButton);
  Mirror(Cancel_, model_.CancelButton);

  // The input focus follows the model.
  QWidget* target = nullptr;
  // "ClipPnt" has no branch here, so the focus then stays on the option that has it. This step
  // follows the mirroring because a disabled widget does not take the focus.
  if (model_.focus == "ClipIdent") target = ClipIdent_;
  if (model_.focus == "ClipCmnt") target = ClipCmnt_;
  if (model_.focus == "SmblType") target = SmblType_;
  if (model_.focus == "DsplType") target = DsplType_;
  if (model_.focus == "Ok") target = Ok_;
  if (model_.focus == "Cancel") target = Cancel_;
  if (target != nullptr && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

// Option states are not copied: a click reports them through ClickPoint.
void ClipProAtlasView::CopyToModel() {
  model_.ClipIdent.text = StdText(ClipIdent_->text());
  model_.ClipCmnt.text = StdText(ClipCmnt_->text());
  model_.SmblType.text = StdText(SmblType_->currentText());
  model_.DsplType.text = StdText(DsplType_->currentText());
  // The child that last had the focus, even while the window is inactive. Unless it is passed on,
  // Refresh would pull the focus back to the model's previous control. A widget not listed below
  // leaves model_.focus as it was.
  const QWidget* focused = focusWidget();
  if (focused == ClipIdent_) model_.focus = "ClipIdent";
  if (focused == ClipCmnt_) model_.focus = "ClipCmnt";
  if (focused == SmblType_ || focused == SmblType_->lineEdit()) model_.focus = "SmblType";
  if (focused == DsplType_ || focused == DsplType_->lineEdit()) model_.focus = "DsplType";
  if (focused == Ok_) model_.focus = "Ok";
  if (focused == Cancel_) model_.focus = "Cancel";
  for (const QRadioButton* option : ClipPnt_) {
    if (focused == option) model_.focus = "ClipPnt";
  }
}

void ClipProAtlasView::AfterEvent() {
  Refresh();
  // Ok and Cancel both end with Accepted, so the outcome has to be read from the model and not
  // from the dialog's result. isVisible() keeps done from running on a dialog that is already
  // hidden.
  if (!model_.visible() && isVisible()) done(QDialog::Accepted);
}

bool ClipProAtlasView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // When the model does not take the key, it goes on to the widget as usual, after the redraw.
      CopyToModel();
      const bool taken = model_.EnterKey();
      AfterEvent();
      if (taken) return true;
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && (watched == ClipIdent_ || watched == ClipCmnt_)) {
    CopyToModel();
    if (watched == ClipIdent_) {
      model_.DoubleClickIdent();
    } else {
      model_.DoubleClickCmnt();
    }
    AfterEvent();
    // Stops the line edit from selecting a word on the same double click.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ClipProAtlasView::reject() {
  // The model is closed too, because one left visible would make the next Run skip Show. The typed
  // texts are not copied to the model on this path.
  if (model_.visible()) model_.Close();
  QDialog::reject();
}

}  // namespace tess::gui
