// The widgets of a window or dialog made from the rows that describe its
// controls: one widget per element, named as the control names it, and the
// model's state drawn into them. Views find their widgets here by the
// control's name, never by a list of their own.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control/control_row.h"
#include "gui/qt_text.h"

namespace tess::gui {

// Drawing a control's state into its widget; what already shows is left alone.
void Draw(QLabel* widget, const control::Label& label);
void Draw(QAbstractButton* widget, const control::Button& button);
void Draw(QCheckBox* widget, const control::CheckBox& box);
void Draw(QLineEdit* widget, const control::TextBox& box);
void Draw(QComboBox* widget, const control::ComboBox& box);  // list and text
void Draw(QRadioButton* option, const control::OptionGroup& group, int i);
void DrawFrame(QWidget* frame, const std::string& caption);  // a group box's title

// A widget of the kind's own class with its start caption: a frame with a
// caption is a group box, one without a plain frame; a combo box is editable
// and adds nothing to its list.
QWidget* NewControlWidget(control::ControlKind kind, const QString& caption, QWidget* parent);

template <typename Row>
class ControlWidgets {
 public:
  // A widget and the element of the row it shows: element -1 is the frame
  // an option group made for itself.
  struct Bound {
    const Row* row;
    int element;
    QWidget* widget;
  };

  // Makes the widgets of every row in window, in the rows' order (which is
  // the order of the focus chain). make(row, caption, parent) may return a
  // widget of a class of its own for an element; nullptr takes the kind's own.
  template <typename Make>
  void Create(QWidget& window, std::span<const Row> rows, Make make) {
    for (const Row& row : rows) {
      QWidget* parent = &window;
      if (!row.frame.empty()) {
        parent = ByObjectName(row.frame);
        if (parent == nullptr && row.kind == control::ControlKind::OptionGroup) {
          parent = new QGroupBox(QText(row.caption), &window);
          parent->setObjectName(QText(row.frame));
          bound_.push_back({&row, -1, parent});
        }
        Q_ASSERT(parent != nullptr);
      }
      for (int i = 0; i < control::ElementCount(row); ++i) {
        const bool itemCaption = control::PerElement(row) || row.kind == control::ControlKind::OptionGroup;
        const QString caption = QText(itemCaption ? row.items[static_cast<std::size_t>(i)] : row.caption);
        QWidget* widget = make(row, caption, parent);
        if (widget == nullptr) widget = NewControlWidget(row.kind, caption, parent);
        widget->setObjectName(QText(control::ElementName(row, i)));
        bound_.push_back({&row, i, widget});
      }
    }
  }
  void Create(QWidget& window, std::span<const Row> rows) {
    Create(window, rows, [](const Row&, const QString&, QWidget*) -> QWidget* { return nullptr; });
  }

  const std::vector<Bound>& bound() const { return bound_; }

  // The widget of element i of the control name (-1: an option group's own frame).
  template <typename W = QWidget>
  W* Get(std::string_view name, int i = 0) const {
    for (const Bound& b : bound_)
      if (b.row->name == name && b.element == i) {
        W* widget = qobject_cast<W*>(b.widget);
        Q_ASSERT(widget != nullptr);
        return widget;
      }
    Q_ASSERT(false);
    return nullptr;
  }
  QLabel* Label(std::string_view name, int k = 0) const { return Get<QLabel>(name, k); }
  QAbstractButton* Button(std::string_view name) const { return Get<QAbstractButton>(name); }
  QCheckBox* CheckBox(std::string_view name, int k = 0) const { return Get<QCheckBox>(name, k); }
  QLineEdit* TextBox(std::string_view name, int k = 0) const { return Get<QLineEdit>(name, k); }
  QComboBox* ComboBox(std::string_view name) const { return Get<QComboBox>(name); }
  QRadioButton* Option(std::string_view name, int i) const { return Get<QRadioButton>(name, i); }
  QGroupBox* Group(std::string_view name) const { return Get<QGroupBox>(name, -1); }
  // A frame is a QFrame, or a QGroupBox when it has a caption: either is a QWidget.
  QWidget* Frame(std::string_view name) const { return Get<QWidget>(name); }

  // The widget named so ("GpsNum(1)", "DatumList"), nullptr for none.
  QWidget* ByObjectName(std::string_view objectName) const {
    const QString wanted = QText(objectName);
    for (const Bound& b : bound_)
      if (b.widget->objectName() == wanted) return b.widget;
    return nullptr;
  }

  // The name of the control whose widget is widget or holds it (a combo box
  // its line edit); empty for none.
  std::string_view NameOf(const QWidget* widget) const {
    for (const Bound& b : bound_)
      if (widget != nullptr && b.element >= 0 &&
          (b.widget == widget ||
           (b.row->kind == control::ControlKind::ComboBox && b.widget == widget->parentWidget())))
        return b.row->name;
    return {};
  }

  // Draws the state of every control into its widgets.
  void Draw(const typename Row::Controls& c) const {
    using control::ControlKind;
    using control::ControlState;
    for (const Bound& b : bound_) {
      const Row& row = *b.row;
      switch (row.kind) {
        case ControlKind::Label:
          gui::Draw(static_cast<QLabel*>(b.widget), *ControlState<control::Label>(c, row, b.element));
          break;
        case ControlKind::Button:
          gui::Draw(static_cast<QAbstractButton*>(b.widget), *ControlState<control::Button>(c, row, b.element));
          break;
        case ControlKind::CheckBox:
          gui::Draw(static_cast<QCheckBox*>(b.widget), *ControlState<control::CheckBox>(c, row, b.element));
          break;
        case ControlKind::TextBox:
          gui::Draw(static_cast<QLineEdit*>(b.widget), *ControlState<control::TextBox>(c, row, b.element));
          break;
        case ControlKind::ComboBox:
          gui::Draw(static_cast<QComboBox*>(b.widget), *ControlState<control::ComboBox>(c, row, 0));
          break;
        case ControlKind::OptionGroup: {
          const control::OptionGroup& group = *ControlState<control::OptionGroup>(c, row, 0);
          if (b.element < 0)
            DrawFrame(b.widget, group.frame);
          else
            gui::Draw(static_cast<QRadioButton*>(b.widget), group, b.element);
          break;
        }
        case ControlKind::Frame: DrawFrame(b.widget, *ControlState<std::string>(c, row, 0)); break;
      }
    }
  }

  // Takes what a person typed into the text and combo boxes over into their state.
  void TakeTexts(typename Row::Controls& c) const {
    for (const Bound& b : bound_) {
      if (auto* box = control::ControlState<control::TextBox>(c, *b.row, b.element))
        box->text = StdText(static_cast<QLineEdit*>(b.widget)->text());
      if (auto* box = control::ControlState<control::ComboBox>(c, *b.row, 0))
        box->text = StdText(static_cast<QComboBox*>(b.widget)->currentText());
    }
  }

 private:
  std::vector<Bound> bound_;
};

}  // namespace tess::gui
