/*
 * Creates the widget that fits each kind of control and copies model state into it. ControlWidgets
 * calls NewControlWidget once per element and later the matching Draw for each redraw; data flows
 * only from model to widget here. Texts are compared before they are set, because setting even an
 * equal text can disturb a box the user is typing in.
 */
#include "gui/control_widgets.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

namespace tess::gui {
namespace {

Qt::CheckState ToQt(control::CheckState state) {
  switch (state) {
    case control::CheckState::Checked: return Qt::Checked;
    case control::CheckState::Indeterminate: return Qt::PartiallyChecked;
    case control::CheckState::Unchecked: break;
  }
  return Qt::Unchecked;
}

// A label's background: white, or the button face of the screen's palette.
QColor Background(std::uint32_t background) {
  // This one value stands for a palette colour looked up at each draw; other values are read as
  // 0xRRGGBB, so 0xFF0000 gives red.
  if (background == control::kFullRowColour) return QApplication::palette().color(QPalette::Button);
  return QColor::fromRgb(static_cast<QRgb>(background));
}

}  // namespace

// A label that fills its background shows the model's colour (the row labels).
void Draw(QLabel* widget, const control::Label& label) {
  if (widget->text() != QText(label.caption)) widget->setText(QText(label.caption));
  widget->setEnabled(label.enabled);
  // Labels without a filled background keep their palette, whatever colour the model holds.
  if (!widget->autoFillBackground()) return;
  const QColor colour = Background(label.background);
  if (widget->palette().color(QPalette::Window) != colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
  }
}

void Draw(QAbstractButton* widget, const control::Button& button) {
  if (widget->text() != QText(button.caption)) widget->setText(QText(button.caption));
  widget->setEnabled(button.enabled);
}

void Draw(QCheckBox* widget, const control::CheckBox& box) {
  if (!box.caption.empty() || !widget->text().isEmpty()) {
    if (widget->text() != QText(box.caption)) widget->setText(QText(box.caption));
  }
  // The third state is the model's to set; a click only checks or unchecks.
  widget->setTristate(box.state == control::CheckState::Indeterminate);
  widget->setCheckState(ToQt(box.state));
  widget->setEnabled(box.enabled);
}

void Draw(QLineEdit* widget, const control::TextBox& box) {
  // QLineEdit::setText moves the cursor to the end and drops selection and undo history, so an
  // unchanged text must not be set again.
  if (widget->text() != QText(box.text)) widget->setText(QText(box.text));
  widget->setEnabled(box.enabled);
}

void Draw(QComboBox* widget, const control::ComboBox& box) {
  QStringList items;
  for (const std::string& item : box.items) items << QText(item);
  QStringList shown;
  for (int i = 0; i < widget->count(); ++i) shown << widget->itemText(i);
  // Refilling clears the edit text and the current item, so it happens only when the lists differ,
  // and before the text is compared below.
  if (shown != items) {
    widget->clear();
    widget->addItems(items);
  }
  if (widget->currentText() != QText(box.text)) {
    // A text outside the list gives index -1, which empties the edit field; setEditText therefore
    // comes second. With items A and B and the text C, no item is current and the field shows C.
    widget->setCurrentIndex(static_cast<int>(items.indexOf(QText(box.text))));
    widget->setEditText(QText(box.text));
  }
  widget->setEnabled(box.enabled);
}

void Draw(QRadioButton* option, const control::OptionGroup& group, int i) {
  const auto at = static_cast<std::size_t>(i);
  const bool present = at < group.captions.size();
  if (present && option->text() != QText(group.captions[at])) option->setText(QText(group.captions[at]));
  // A missing enabled entry counts as enabled, a missing caption as disabled. With three captions
  // and enabled {true, false}, option 1 is disabled, option 2 enabled and option 3 disabled.
  option->setEnabled(present && (at >= group.enabled.size() || group.enabled[at]));
  const bool selected = i == group.selected;
  if (option->isChecked() != selected) {
    // Exclusive buttons cannot be unchecked one by one: "none selected" is a state of the model too.
    option->setAutoExclusive(false);
    // With exclusivity off, checking this button does not uncheck the others. When the selection
    // moves from 2 to 0, both are checked until option 2 is drawn too, so a redraw must cover the
    // whole group.
    option->setChecked(selected);
    option->setAutoExclusive(true);
  }
}

void DrawFrame(QWidget* frame, const std::string& caption) {
  // A plain QFrame has no title; the cast then gives nullptr and the caption is ignored.
  auto* group = qobject_cast<QGroupBox*>(frame);
  if (group != nullptr && group->title() != QText(caption)) group->setTitle(QText(caption));
}

// The parent owns the new widget. The classes made here must fit the static_casts in
// ControlWidgets::Draw and TakeTexts, so a change of class for a kind has to be made there as
// well.
QWidget* NewControlWidget(control::ControlKind kind, const QString& caption, QWidget* parent) {
  using control::ControlKind;
  switch (kind) {
    case ControlKind::Label: return new QLabel(caption, parent);
    case ControlKind::Button: return new QPushButton(caption, parent);
    case ControlKind::CheckBox: return new QCheckBox(caption, parent);
    case ControlKind::TextBox: return new QLineEdit(caption, parent);
    case ControlKind::ComboBox: {
      auto* box = new QComboBox(parent);
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      // Works only after setEditable, since a combo box that is not editable has no edit field.
      box->setEditText(caption);
      return box;
    }
    // One button of the group; the box around the buttons is made by ControlWidgets::Create.
    case ControlKind::OptionGroup: return new QRadioButton(caption, parent);
    case ControlKind::Frame:
      if (caption.isEmpty()) return new QFrame(parent);
      return new QGroupBox(caption, parent);
  }
  return nullptr;
}

}  // namespace tess::gui
