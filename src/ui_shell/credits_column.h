#pragma once
// One column of the credits painted as a single widget: headings, paragraphs that wrap
// at the column's width, name/meaning pairs, thin lines and links. As some fifty
// labels and link buttons the first tab cost a page switch more than a frame: each
// label was polished on its own and measured again at every size question of the tab
// widget and its scroll area. Here each text is laid out once per width and drawn
// from that layout; the links answer the mouse like the flat link buttons they replace
// (pointing hand, ORANGE under the mouse, a click released on the same link opens it).
#include <QColor>
#include <QMargins>
#include <QString>
#include <QTextLayout>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <vector>

#include "ui/kit.h"

namespace mv {

class CreditsColumn : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  // A text in one look; `px` as the style sheet would take it (already scaled or not).
  struct Look {
    QColor color;
    int px = 12;
    bool bold = false;
    int letter_spacing = 0;  // extra pixels between letters
    bool underline = false;
  };

  explicit CreditsColumn(const QMargins& margins, int spacing, QWidget* parent = nullptr);

  // A paragraph with room above and below; it wraps at the column's width.
  void add_text(const QString& text, const Look& look, int above, int below);
  // A line of one pixel across the column.
  void add_line(const QColor& color);
  // A name (cut to `left_width` when given, else as wide as it is) and what it stands
  // for beside it, wrapped in the room left.
  void add_pair(const QString& left, const Look& left_look, int left_width, const QString& right,
                const Look& right_look);
  // A link with `pad` pixels above and below; `hover` is its colour under the mouse.
  void add_link(const QString& text, const Look& look, const QColor& hover, const QUrl& url, int pad);
  // Empty room of `px` pixels (besides the spacing).
  void add_space(int px);

  QStringList texts() const override;
  // The links' texts and addresses, in their order.
  QStringList link_texts() const;
  QUrl link_url(int index) const;
  // Where a link is drawn (empty before the column is laid out).
  QRect link_rect(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A left click released on the link it was pressed on; the column opens the address
  // in the desktop's browser unless `open_links` was switched off.
  void link_clicked(const QUrl& url);

 public:
  bool open_links = true;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Kind { Text, Line, Pair, Link, Space };
  struct Block {
    Kind kind = Kind::Text;
    QString text, right;
    Look look, right_look;
    int above = 0, below = 0;  // texts: margins; links: padding; space: its height
    int left_width = 0;
    QColor line, hover;
    QUrl url;
    // Laid out for `laid_width`: the text layouts and where the block stands.
    std::shared_ptr<QTextLayout> layout, right_layout;
    int y = 0, height = 0;
    QRect link_rect;
  };
  static QFont font_of(const Look& look);
  // Adds the block at the end; the column is laid out again.
  void append(Block block);
  // Lays the blocks out for `width`; returns the column's height. `place` keeps the
  // layouts and positions for painting.
  int lay_out(int width, bool place) const;
  int link_at(const QPoint& point) const;
  void set_hover(int link);

  QMargins margins_;
  int spacing_;
  mutable std::vector<Block> blocks_;
  mutable int laid_width_ = -1;
  mutable int height_for_ = -1, height_ = 0;
  int hover_ = -1, pressed_ = -1;
};

}  // namespace mv
