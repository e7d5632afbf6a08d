/*
 * Keeps the window's widgets and the model in step, one direction at a time. A signal from a
 * widget becomes an edit of the model, and Refresh then draws the model's controls back into the
 * widgets, so the screen shows what the model made of the edit and not what the widget did by
 * itself. Both directions walk the same list of bindings, which has to be filled before signals
 * are connected or controls are drawn. The map window is refreshed at the end of each pass.
 */
#include "gui/main_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "app/control_registry.h"
#include "gui/drop_button.h"
#include "gui/heading_label.h"
#include "gui/qt_text.h"
#include "gui/wrap_button.h"

namespace tess::gui {
namespace {

void Draw(QAbstractButton* widget, const app::Button& button) {
  if (widget->text() != QText(button.caption)) widget->setText(QText(button.caption));
  widget->setEnabled(button.enabled);
}

void Draw(QLabel* widget, const std::string& caption) {
  if (widget->text() != QText(caption)) widget->setText(QText(caption));
}

// The comparison matters while someone types: setText moves the cursor to the end and drops the
// selection and the undo history, so text the model took over unchanged must not be set again.
void Draw(QLineEdit* widget, const app::TextBox& box) {
  if (widget->text() != QText(box.text)) widget->setText(QText(box.text));
  widget->setEnabled(box.enabled);
}

Qt::CheckState ToQt(app::CheckState state) {
  switch (state) {
    case app::CheckState::Checked: return Qt::Checked;
    case app::CheckState::Indeterminate: return Qt::PartiallyChecked;
    case app::CheckState::Unchecked: break;
  }
  return Qt::Unchecked;
}

void Draw(QCheckBox* widget, const app::CheckBox& box) {
  if (!box.caption.empty() || !widget->text().isEmpty()) {
    if (widget->text() != QText(box.caption)) widget->setText(QText(box.caption));
  }
  // The third state is the model's to set; a click only checks or unchecks.
  widget->setTristate(box.state == app::CheckState::Indeterminate);
  // setCheckState does not emit clicked, the signal Connect listens to, so drawing a box cannot
  // start another edit.
  widget->setCheckState(ToQt(box.state));
  widget->setEnabled(box.enabled);
}

void Draw(QRadioButton* option, const app::OptionGroup& group, int i) {
  const auto at = static_cast<std::size_t>(i);
  const bool present = at < group.captions.size();
  if (present && option->text() != QText(group.captions[at])) option->setText(QText(group.captions[at]));
  option->setEnabled(present && (at >= group.enabled.size() || group.enabled[at]));
  const bool selected = i == group.selected;
  // Each option is corrected by its own call. When the model's selection moves from 2 to 0, option
  // 0 is checked first and option 2 stays checked until its turn, because exclusivity is off
  // during setChecked.
  if (option->isChecked() != selected) {
    // Exclusive buttons cannot be unchecked one by one: "none selected" is a state of the model too.
    option->setAutoExclusive(false);
    option->setChecked(selected);
    option->setAutoExclusive(true);
  }
}

// The row background: white below capacity; the button face of the screen's
// palette after the capacity warning.
QColor RowColour(std::uint32_t background) {
  // kFullRowColour serves as a mark and is not painted itself. For other values fromRgb ignores
  // the top byte, so the colour is opaque.
  if (background == app::kFullRowColour) return QApplication::palette().color(QPalette::Button);
  return QColor::fromRgb(static_cast<QRgb>(background));
}

// A label that fills its background shows the model's colour (the row labels).
void Draw(QLabel* widget, const app::Label& label) {
  Draw(widget, label.caption);
  if (!widget->autoFillBackground()) return;
  const QColor colour = RowColour(label.background);
  if (widget->palette().color(QPalette::Window) != colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
  }
}

// Reads the model's state because the widget has already flipped by the time clicked arrives;
// asking the widget would give the state after the click.
app::CheckState Toggled(const app::CheckBox& box) {
  return box.checked() ? app::CheckState::Unchecked : app::CheckState::Checked;
}

}  // namespace

// The window is the parent of both the view and the map, so it deletes them. The order at the end
// is fixed: Connect walks the bindings that Bind collects, and Refresh needs those and map_.
MainView::MainView(MainWindow& window, app::TessaloranMain& model) : QObject(&window), window_(window), model_(model) {
  window_.SetCloseRequest([this] {
    const bool ends = model_.RequestClose();
    Refresh();
    return ends;
  });
  window_.SetKeyFilter([this](char32_t key) { return model_.UtcOffsetKeyPress(key); });
  map_ = new MapWindow(model_, &window_);
  // The map is opened from a context menu, so the window's fixed layout stays as it is.
  auto* openMap = new QAction(QStringLiteral("地図"), &window_);
  openMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(openMap, &QAction::triggered, this, &MainView::OpenMap);
  window_.addAction(openMap);
  window_.setContextMenuPolicy(Qt::ActionsContextMenu);
  Bind();
  Connect();
  Refresh();
}

void MainView::Refresh() {
  const app::MainControls& m = model_.Controls();
  if (window_.windowTitle() != QText(model_.BaseCaption())) window_.setWindowTitle(QText(model_.BaseCaption()));
  for (const Binding& b : bindings_) {
    const app::ControlRow& row = *b.row;
    switch (row.kind) {
      case app::ControlKind::Label:
        Draw(static_cast<QLabel*>(b.widget), *app::ControlState<app::Label>(m, row, b.element));
        break;
      case app::ControlKind::Button:
        Draw(static_cast<QAbstractButton*>(b.widget), *app::ControlState<app::Button>(m, row, b.element));
        break;
      case app::ControlKind::CheckBox:
        Draw(static_cast<QCheckBox*>(b.widget), *app::ControlState<app::CheckBox>(m, row, b.element));
        break;
      case app::ControlKind::TextBox:
        Draw(static_cast<QLineEdit*>(b.widget), *app::ControlState<app::TextBox>(m, row, b.element));
        break;
      case app::ControlKind::OptionGroup: {
        const app::OptionGroup& group = *app::ControlState<app::OptionGroup>(m, row, 0);
        if (b.element < 0) {
          auto* frame = static_cast<QGroupBox*>(b.widget);
          if (frame->title() != QText(group.frame)) frame->setTitle(QText(group.frame));
        } else {
          Draw(static_cast<QRadioButton*>(b.widget), group, b.element);
        }
        break;
      }
      case app::ControlKind::Frame: break;
    }
  }
  // Works one way: a window the model reports as hidden is hidden, but nothing here shows it
  // again.
  if (model_.Hidden() && window_.isVisible()) window_.hide();
  map_->Refresh();
}

void MainView::Edited() { Refresh(); }

// Each name must belong to a widget already built in the window. An option group of three yields
// four bindings, elements -1, 0, 1 and 2. The bindings point into ControlRows(), so that table has
// to outlive the view.
void MainView::Bind() {
  auto find = [this](const std::string& name) {
    QWidget* widget = window_.findChild<QWidget*>(QText(name));
    Q_ASSERT(widget != nullptr);
    return widget;
  };
  for (const app::ControlRow& row : app::ControlRows()) {
    if (row.kind == app::ControlKind::OptionGroup) bindings_.push_back({&row, -1, find(std::string(row.frame))});
    for (int i = 0; i < app::ElementCount(row); ++i) bindings_.push_back({&row, i, find(app::ElementName(row, i))});
  }
}

void MainView::Connect() {
  for (const Binding& b : bindings_) {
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
        if (i < 0) break;
        connect(static_cast<QRadioButton*>(b.widget), &QRadioButton::clicked, this, [this, row, i] {
          app::EditSelect(model_, *row, i);
          Edited();
        });
        break;
      case app::ControlKind::Button:
        // Exit closes the window; the close itself asks the model (close rule).
        if (row->name == "Exit") {
          connect(static_cast<QAbstractButton*>(b.widget), &QAbstractButton::clicked, &window_, &QWidget::close);
          break;
        }
        connect(static_cast<QAbstractButton*>(b.widget), &QAbstractButton::clicked, this, [this, row] {
          app::EditClick(model_, *row);
          Edited();
        });
        break;
      case app::ControlKind::Label:
      case app::ControlKind::Frame: break;
    }
  }

  // FileImport also has its click handler from the loop; a drop is a second way in. Empty text
  // counts as no text at all.
  const MainControls& c = window_.controls();
  connect(c.FileImport, &DropButton::dropped, this, [this](const DropContent& content) {
    app::DropData data;
    for (const QString& file : content.files) data.files.push_back(StdText(file));
    data.hasText = !content.text.isEmpty();
    data.text = StdText(content.text);
    model_.FileImport_Drop(data);
    Edited();
  });
}

}  // namespace tess::gui
