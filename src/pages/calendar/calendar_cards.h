#pragma once
// The calendar page's painted rows: a bar heading a week or a section, an entry card
// with its jump button, and the list of the yearly scene events. Each paints its texts
// itself (one widget per row instead of a label per text) and lists them for the
// checks of what a screen shows. The symbols are drawn once per run into pictures,
// since each shaping of a colour emoji decodes its picture again.
#include <QColor>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/kit.h"

namespace mv {

// A bar across: a ground, a text at the left and, when given, one at the right.
class CalendarBar : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  CalendarBar(const QColor& ground, const QString& left, const QColor& left_color, bool bold,
              const QString& right = QString(), const QColor& right_color = QColor(), QWidget* parent = nullptr);
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor ground_;
  PaintedText left_, right_;
};

// An entry: a strip at the left in the entry's colour, its symbol, the title over the
// sub line, and at the right the jump button when it has a caption (outline and text
// in the entry's colour, filled on hover). A click released on the button emits jump
// with the entry's tab id.
class CalendarCard : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  struct Look {
    QColor ground, color;  // the card's ground and the entry's colour
    int indent = 8;        // from the strip to the symbol, before scaling
    QString icon;
    QString title;
    QColor title_color;
    bool title_bold = false;
    QString sub;  // may be empty
    QColor sub_color;
    QString button;  // empty: no button
    std::string action;
  };
  explicit CalendarCard(const Look& look, QWidget* parent = nullptr);

  const std::string& action() const { return action_; }
  bool has_button() const { return !button_.text.isEmpty(); }
  // Where the button is drawn (empty without one, or before the card is placed).
  QRect button_rect() const;
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void jump(const QString& tab_id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int text_left() const;
  void set_hover(bool hover);

  QColor ground_, color_;
  int indent_ = 8;
  PaintedText icon_, title_, sub_, button_;
  std::string action_;
  bool hover_ = false, pressed_ = false;
};

// The yearly scene events, one row each: "W" and the week in GRAY3, then "🎉" and the
// event's name in the event's colour.
class SeasonList : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  struct Row {
    QString week, name;
    QColor color;
  };
  explicit SeasonList(std::vector<Row> rows, QWidget* parent = nullptr);
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Row> rows_;
};

}  // namespace mv
