/*
 * Ties the widgets to the model in both directions. A signal from a widget becomes an edit call on
 * the model for that row and element, after which the whole model is drawn back into the widgets.
 * Check boxes, options and text boxes are connected through signals Qt emits for user actions
 * only, so this redraw does not return as another edit.
 */
#include "gui/main_view.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/control_registry.h"
#include "gui/drop_button.h"
#include "gui/qt_text.h"

namespace tess::gui {
namespace {

// Qt has already flipped the widget when clicked arrives, so the new state is taken from the model
// instead: a model box that is checked yields Unchecked, and the redraw then settles what the
// widget shows.
app::CheckState Toggled(const app::CheckBox& box) {
  return box.checked() ? app::CheckState::Unchecked : app::CheckState::Checked;
}

}  // namespace

MainView::MainView(MainWindow& window, app::TessaloranMain& model) : QObject(&window), window_(window), model_(model) {
  window_.SetCloseRequest([this] {
    // The answer is kept before the redraw and returned after it; false makes the window's
    // closeEvent ignore the close and hide.
    const bool ends = model_.RequestClose();
    Refresh();
    return ends;
  });
  window_.SetKeyFilter([this](char32_t key) { return model_.UtcOffsetKeyPress(key); });
  // Must exist before the Refresh that ends this constructor, since Refresh calls into map_
  // without a null check.
  map_ = new MapWindow(model_, &window_);
  // The map is opened from a context menu, so the window's fixed layout stays as it is.
  auto* openMap = new QAction(QStringLiteral("地図"), &window_);
  openMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(openMap, &QAction::triggered, this, &MainView::OpenMap);
  window_.addAction(openMap);
  window_.setContextMenuPolicy(Qt::ActionsContextMenu);
  Connect();
  Refresh();
}

void MainView::Refresh() {
  if (window_.windowTitle() != QText(model_.BaseCaption())) window_.setWindowTitle(QText(model_.BaseCaption()));
  window_.controls().Draw(model_.Controls());
  // Works one way: a hidden model hides the window, but nothing here shows it again.
  if (model_.Hidden() && window_.isVisible()) window_.hide();
  map_->Refresh();
}

void MainView::Edited() { Refresh(); }

void MainView::Connect() {
  const MainControls& c = window_.controls();
  for (const MainControls::Bound& b : c.bound()) {
    const app::ControlRow* row = b.row;
    const int i = b.element;
    switch (row->kind) {
      case app::ControlKind::CheckBox:
        connect(static_cast<QCheckBox*>(b.widget), &QCheckBox::clicked, this, [this, row, i] {
          app::EditCheck(model_, *row, i, Toggled(*app::ControlState<app::CheckBox>(model_.Controls(), *row, i)));
          Edited();
        });
        break;
      case app::ControlKind::TextBox:
        connect(static_cast<QLineEdit*>(b.widget), &QLineEdit::textEdited, this, [this, row, i](const QString& text) {
          app::EditText(model_, *row, i, StdText(text));
          Edited();
        });
        break;
      case app::ControlKind::OptionGroup:
        // The element becomes the option passed to EditSelect, so an entry with a negative element
        // is not connected.
        if (i < 0) break;
        connect(static_cast<QRadioButton*>(b.widget), &QRadioButton::clicked, this, [this, row, i] {
          app::EditSelect(model_, *row, i);
          Edited();
        });
        break;
      case app::ControlKind::Button:
        // Exit closes the window; the close itself asks the model (close rule).
        if (row->name == "Exit") {
          // Needs no Edited(): close() leads to closeEvent, whose close request already refreshes.
          connect(static_cast<QAbstractButton*>(b.widget), &QAbstractButton::clicked, &window_, &QWidget::close);
          break;
        }
        connect(static_cast<QAbstractButton*>(b.widget), &QAbstractButton::clicked, this, [this, row] {
          app::EditClick(model_, *row);
          Edited();
        });
        break;
      case app::ControlKind::Label:
      case app::ControlKind::ComboBox:
      case app::ControlKind::Frame: break;
    }
  }

  connect(c.Get<DropButton>("FileImport"), &DropButton::dropped, this, [this](const DropContent& content) {
    app::DropData data;
    for (const QString& file : content.files) data.files.push_back(StdText(file));
    // Empty dropped text counts as no text, so a drop of two files alone gives two entries and
    // hasText false.
    data.hasText = !content.text.isEmpty();
    data.text = StdText(content.text);
    model_.FileImport_Drop(data);
    Edited();
  });
}

}  // namespace tess::gui
