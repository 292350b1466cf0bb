#pragma once
// The pages' scrolling list, built in portions as it comes into view.
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace mv {

// A transparent vertical list that scrolls; `_layout` ends with a stretch.
//
// Long lists are built as they come into view: rows handed to add_later() are built
// at once up to kFirstRows, the others while the shown list does not fill its view
// and when it is scrolled within a view of its end, in order and in batches. A page
// with a hundred rows so costs about one screen of them to open.
class ScrollWidget : public QScrollArea {
  Q_OBJECT
 public:
  using RowBuilder = std::function<QWidget*()>;
  static constexpr int kFirstRows = 8;
  static constexpr int kBatchRows = 8;

  explicit ScrollWidget(QWidget* parent = nullptr);
  // Inserts the widget last, just above the trailing stretch (after the rows still
  // waiting, when there are some). A plain QWidget row is see-through.
  void add(QWidget* widget);
  // A row built when it is about to be seen.
  void add_later(RowBuilder build);
  // Builds up to `n` waiting rows now.
  void build_rows(int n);
  // Builds every waiting row now.
  void build_all_rows() { build_rows(pending_rows()); }
  // Builds waiting rows now, a batch at a time, until the built rows stand `height` tall
  // by their size hints. For a list whose host lays out and repaints all of itself with
  // each batch the list adds once shown (a page inside a tab widget): given the window's
  // height, the list fills any view of it as the page is built.
  void build_rows_to_height(int height);
  int pending_rows() const { return static_cast<int>(_pending.size() - _next_pending); }
  // Removes every listed widget (deleted later) and the waiting rows; the stretch stays.
  void clear();
  // The rows never scroll sideways: the list is as wide as the narrowest its rows can
  // be, beside its scroll bar, so a narrow column never hides a row's end under it.
  QSize minimumSizeHint() const override;

  QWidget* _inner = nullptr;
  QVBoxLayout* _layout = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Scrolled within a view of the end: the next batch.
  void build_more_if_near_end();
  // Builds batches while the laid-out rows do not reach past the view.
  void fill_view();
  // Looks again once the rows just added are laid out: a list shorter than its view
  // has no scroll range whose change would say so.
  void queue_fill();
  bool _fill_queued = false;
  std::vector<RowBuilder> _pending;
  size_t _next_pending = 0;
  int _built_lazily = 0;
};

}  // namespace mv
