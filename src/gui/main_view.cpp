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
  widget->setCheckState(ToQt(box.state));
  widget->setEnabled(box.enabled);
}

template <std::size_t N>
void Draw(QGroupBox* frame, const std::array<QRadioButton*, N>& options, const app::OptionGroup& group) {
  if (frame->title() != QText(group.frame)) frame->setTitle(QText(group.frame));
  for (std::size_t i = 0; i < N; ++i) {
    QRadioButton* option = options[i];
    const bool present = i < group.captions.size();
    if (present && option->text() != QText(group.captions[i])) option->setText(QText(group.captions[i]));
    option->setEnabled(present && (i >= group.enabled.size() || group.enabled[i]));
    const bool selected = static_cast<int>(i) == group.selected;
    if (option->isChecked() != selected) {
      // Exclusive buttons cannot be unchecked one by one: "none selected" is a state of the model too.
      option->setAutoExclusive(false);
      option->setChecked(selected);
      option->setAutoExclusive(true);
    }
  }
}

// The row background: white below capacity; the button face of the screen's
// palette after the capacity warning.
QColor RowColour(std::uint32_t background) {
  if (background == app::kFullRowColour) return QApplication::palette().color(QPalette::Button);
  return QColor::fromRgb(static_cast<QRgb>(background));
}

void Draw(QLabel* widget, const app::Label& label) {
  Draw(widget, label.caption);
  const QColor colour = RowColour(label.background);
  if (widget->palette().color(QPalette::Window) != colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
  }
}

app::CheckState Toggled(const app::CheckBox& box) {
  return box.checked() ? app::CheckState::Unchecked : app::CheckState::Checked;
}

}  // namespace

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
  Connect();
  Refresh();
}

void MainView::Refresh() {
  const app::MainControls& m = model_.Controls();
  const MainControls& c = window_.controls();
  if (window_.windowTitle() != QText(model_.BaseCaption())) window_.setWindowTitle(QText(model_.BaseCaption()));
  Draw(c.GpsInfo, m.GpsInfo.caption);
  Draw(c.FileName, m.FileName.caption);
  Draw(c.CopyOption, m.CopyOption);
  Draw(c.Exit, m.Exit);
  Draw(c.DatumList, c.Datum, m.Datum);
  Draw(c.DegreeTypeList, c.DegreeType, m.DegreeType);
  Draw(c.OutputType, c.OutputTypeOption, m.OutputTypeOption);
  Draw(c.Delete, m.Delete);
  Draw(c.FileImport, m.FileImport);
  Draw(c.FileExport, m.FileExport);
  Draw(c.Paste, m.Paste);
  Draw(c.Copy, m.Copy);
  for (int k = 0; k < app::kKinds; ++k) {
    Draw(c.DoCheck[k], m.DoCheck[k]);
    Draw(c.GpsNum[k], m.GpsNum[k]);
    Draw(c.DataType[k], m.DataType[k]);
    Draw(c.DownCheck[k], m.DownCheck[k]);
    Draw(c.GpsDataNum[k], m.GpsDataNum[k]);
  }
  Draw(c.GpsUpLoad, m.GpsUpLoad);
  Draw(c.GpsDownLoad, m.GpsDownLoad);
  Draw(c.Get_GpsInfo, m.Get_GpsInfo);
  Draw(c.CommPortNoList, c.PortNo, m.PortNo);
  Draw(c.AutoFileName, m.AutoFileName);
  Draw(c.AutoDelete, m.AutoDelete);
  Draw(c.AutoSave, m.AutoSave);
  Draw(c.AutoCopy, m.AutoCopy);
  Draw(c.AutoUpload, m.AutoUpload);
  Draw(c.AutoDownload, m.AutoDownload);
  Draw(c.Label1, m.Label1.caption);
  Draw(c.UTCOffsetNum, m.UTCOffsetNum);
  Draw(c.StatusBar, m.StatusBar.caption);
  Draw(c.Cancel, m.Cancel);
  if (model_.Hidden() && window_.isVisible()) window_.hide();
  map_->Refresh();
}

void MainView::Edited() { Refresh(); }

void MainView::Connect() {
  const MainControls& c = window_.controls();
  using M = app::MainControls;

  auto check = [this](QCheckBox* widget, app::CheckBox M::*box) {
    connect(widget, &QCheckBox::clicked, this, [this, box] {
      model_.SetCheck(box, Toggled(model_.Controls().*box));
      Edited();
    });
  };
  check(c.CopyOption, &M::CopyOption);
  check(c.AutoFileName, &M::AutoFileName);
  check(c.AutoDelete, &M::AutoDelete);
  check(c.AutoSave, &M::AutoSave);
  check(c.AutoCopy, &M::AutoCopy);
  check(c.AutoUpload, &M::AutoUpload);
  check(c.AutoDownload, &M::AutoDownload);

  for (int k = 0; k < app::kKinds; ++k) {
    connect(c.DoCheck[k], &QCheckBox::clicked, this, [this, k] {
      model_.SetDoCheck(k, Toggled(model_.Controls().DoCheck[k]));
      Edited();
    });
    connect(c.DownCheck[k], &QCheckBox::clicked, this, [this, k] {
      model_.SetDownCheck(k, Toggled(model_.Controls().DownCheck[k]));
      Edited();
    });
    connect(c.GpsNum[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
      model_.SetGpsNumText(k, StdText(text));
      Edited();
    });
    connect(c.GpsDataNum[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
      model_.SetGpsDataNumText(k, StdText(text));
      Edited();
    });
  }
  connect(c.UTCOffsetNum, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetUtcOffsetText(StdText(text));
    Edited();
  });

  auto options = [this](const auto& buttons, void (app::TessaloranMain::*select)(int)) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      connect(buttons[i], &QRadioButton::clicked, this, [this, select, i] {
        (model_.*select)(i);
        Edited();
      });
    }
  };
  options(c.Datum, &app::TessaloranMain::SelectDatum);
  options(c.DegreeType, &app::TessaloranMain::SelectDegreeType);
  options(c.OutputTypeOption, &app::TessaloranMain::SelectOutputType);
  options(c.PortNo, &app::TessaloranMain::SelectPortNo);

  auto button = [this](QAbstractButton* widget, app::ButtonId id) {
    connect(widget, &QAbstractButton::clicked, this, [this, id] {
      model_.Click(id);
      Edited();
    });
  };
  button(c.Delete, app::ButtonId::Delete);
  button(c.FileImport, app::ButtonId::FileImport);
  button(c.FileExport, app::ButtonId::FileExport);
  button(c.Paste, app::ButtonId::Paste);
  button(c.Copy, app::ButtonId::Copy);
  button(c.GpsUpLoad, app::ButtonId::GpsUpLoad);
  button(c.GpsDownLoad, app::ButtonId::GpsDownLoad);
  button(c.Get_GpsInfo, app::ButtonId::Get_GpsInfo);
  button(c.Cancel, app::ButtonId::Cancel);
  // Exit closes the window; the close itself asks the model (close rule).
  connect(c.Exit, &QAbstractButton::clicked, &window_, &QWidget::close);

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
