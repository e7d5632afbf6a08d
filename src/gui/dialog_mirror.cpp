/*
 * Copies the state of a model's control into its widget, with one overload per widget kind. Texts
 * are compared first and set only when they differ, so a redraw leaves the cursor and selection of
 * an unchanged box alone.
 */
#include "gui/dialog_mirror.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tess::gui {

void Mirror(QLabel* widget, const proatlas::DialogControl& control) {
  if (widget->text() != QText(control.caption)) widget->setText(QText(control.caption));
  widget->setEnabled(control.enabled);
}

void Mirror(QGroupBox* widget, const proatlas::DialogControl& control) {
  if (widget->title() != QText(control.caption)) widget->setTitle(QText(control.caption));
  widget->setEnabled(control.enabled);
}

void Mirror(QAbstractButton* widget, const proatlas::DialogControl& control) {
  if (widget->text() != QText(control.caption)) widget->setText(QText(control.caption));
  widget->setEnabled(control.enabled);
  if (widget->isCheckable() && widget->isChecked() != control.checked) {
    // "None chosen" is a state of the model, which exclusive buttons cannot show one by one.
    const bool exclusive = widget->autoExclusive();
    // While exclusive, the checked button of a group ignores setChecked(false). The other buttons
    // are not unchecked by this call; each needs its own Mirror.
    widget->setAutoExclusive(false);
    widget->setChecked(control.checked);
    widget->setAutoExclusive(exclusive);
  }
}

void Mirror(QLineEdit* widget, const proatlas::DialogControl& control) {
  if (widget->text() != QText(control.text)) widget->setText(QText(control.text));
  widget->setEnabled(control.enabled);
}

void Mirror(QComboBox* widget, const proatlas::DialogControl& control) {
  QStringList items;
  for (const std::string& item : control.items) items << QText(item);
  QStringList shown;
  for (int i = 0; i < widget->count(); ++i) shown << widget->itemText(i);
  if (shown != items) {
    // Refilling also changes the edit text, so the text is compared only afterwards.
    widget->clear();
    widget->addItems(items);
  }
  if (widget->currentText() != QText(control.text)) {
    // A text outside the list gives index -1, which empties the box; setEditText must therefore
    // come last to put the text back.
    widget->setCurrentIndex(static_cast<int>(items.indexOf(QText(control.text))));
    widget->setEditText(QText(control.text));
  }
  widget->setEnabled(control.enabled);
}

}  // namespace tess::gui
