#pragma once
// One entry of the news feed on the press page: a strip at the left and the text in the
// entry's tone, the week at the right. A layout of the kit's painted card, so forty
// entries cost forty widgets; a text wider than the card is cut with an ellipsis and
// shown whole as the card's tooltip.
#include <QString>

#include "base/tone.h"
#include "ui/painted_card.h"

namespace mv {

class NewsCard : public PaintedCard {
  Q_OBJECT
 public:
  NewsCard(const QString& text, Tone tone, const QString& week, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const QString& week() const { return week_; }
  Tone tone() const { return tone_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paint_content(QPainter& p, const QRect& room) override;
  QStringList content_texts() const override;

 private:
  QString text_, week_;
  Tone tone_;
};

}  // namespace mv
