#include "ui/scroll_widget.h"

#include <QMetaObject>
#include <QScrollBar>
#include <algorithm>

namespace mv {

// ---------------------------------------------------------------- ScrollWidget

ScrollWidget::ScrollWidget(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  _inner = new QWidget;
  _layout = new QVBoxLayout(_inner);
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(3);
  _layout->addStretch();
  setWidget(_inner);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  _inner->setMouseTracking(true);
  // A new range means the rows were laid out: build more while the list does not
  // reach past its view; scrolling near the end builds the next batch. Opening the
  // list builds no screen beyond its view: a page with two long lists built two
  // screens of rows each at every switch.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fill_view(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { build_more_if_near_end(); });
}

void ScrollWidget::add(QWidget* widget) {
  if (pending_rows() > 0) {
    _pending.push_back([widget] { return widget; });
    return;
  }
  // A plain container row (buttons beside a stretch) shows the list's ground, not the
  // window's.
  if (widget->metaObject() == &QWidget::staticMetaObject) widget->setProperty("kit_row", "1");
  _layout->insertWidget(_layout->count() - 1, widget);
}

void ScrollWidget::add_later(RowBuilder build) {
  if (pending_rows() == 0 && _built_lazily < kFirstRows) {
    ++_built_lazily;
    add(build());
    return;
  }
  _pending.push_back(std::move(build));
}

void ScrollWidget::build_rows(int n) {
  for (; n > 0 && _next_pending < _pending.size(); --n) {
    RowBuilder build = std::move(_pending[_next_pending]);
    ++_next_pending;
    if (QWidget* w = build ? build() : nullptr) _layout->insertWidget(_layout->count() - 1, w);
  }
  if (_next_pending >= _pending.size()) {
    _pending.clear();
    _next_pending = 0;
  }
}

QSize ScrollWidget::minimumSizeHint() const {
  QSize size = QScrollArea::minimumSizeHint();
  const int rows = _inner->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
  size.setWidth(std::max(size.width(), rows));
  return size;
}

void ScrollWidget::build_rows_to_height(int height) {
  const auto built_height = [this] {
    int built = 0;
    for (int i = 0; i + 1 < _layout->count(); ++i)
      if (const QWidget* w = _layout->itemAt(i)->widget()) built += w->sizeHint().height() + _layout->spacing();
    return built;
  };
  while (pending_rows() > 0 && built_height() < height) build_rows(kBatchRows);
}

void ScrollWidget::build_more_if_near_end() {
  if (pending_rows() == 0) return;
  const QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() - bar->value() > viewport()->height()) return;
  build_rows(kBatchRows);
  // Rows that still do not reach past the view leave the range at 0: no signal comes.
  if (bar->maximum() == 0) queue_fill();
}

void ScrollWidget::fill_view() {
  if (pending_rows() == 0 || verticalScrollBar()->maximum() > 0) return;
  build_rows(kBatchRows);
  queue_fill();
}

void ScrollWidget::queue_fill() {
  if (_fill_queued || pending_rows() == 0 || !isVisible()) return;
  _fill_queued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        _fill_queued = false;
        fill_view();
      },
      Qt::QueuedConnection);
}

void ScrollWidget::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  queue_fill();
}

void ScrollWidget::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  queue_fill();
}

void ScrollWidget::clear() {
  _pending.clear();
  _next_pending = 0;
  _built_lazily = 0;
  while (_layout->count() > 1) {
    QLayoutItem* item = _layout->takeAt(0);
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

}  // namespace mv
