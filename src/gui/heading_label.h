// The column heading line. Its caption is one text whose words are the column
// headings; each word is drawn at the left edge of the column it names, so the
// headings stand above their columns whatever the font. text() is the caption.
#pragma once

#include <QLabel>
#include <QList>

namespace tess::gui {

class HeadingLabel : public QLabel {
  Q_OBJECT
 public:
  explicit HeadingLabel(QWidget* parent = nullptr);

  // Left edges (in this widget's coordinates) of the words in caption order.
  void SetColumns(QList<int> lefts);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<int> lefts_;
};

// The words of a heading caption: runs of characters between spaces (ASCII or
// ideographic).
QStringList HeadingWords(const QString& caption);

}  // namespace tess::gui
