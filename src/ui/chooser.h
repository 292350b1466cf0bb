#pragma once
// A drop-down drawn by the game: the chosen item's text in a field with an arrow; a
// click (or the space key) opens the items as a menu. A QComboBox makes its whole list
// view (and lays out every item) as soon as the style sheet reaches it, so a page built
// again at every switch would pay for each chooser's list; this one makes its menu only
// when it opens. Sized by a number of characters, never by its items.
#include <QAbstractButton>
#include <QVariant>
#include <vector>

class QMenu;

namespace mv {

class Chooser : public QAbstractButton {
  Q_OBJECT

 public:
  explicit Chooser(int chars, QWidget* parent = nullptr);

  void addItem(const QString& text, const QVariant& data = QVariant());
  void clear();
  int count() const { return static_cast<int>(items_.size()); }
  // The chosen item: the first one added, until another is chosen; -1 while empty.
  int currentIndex() const { return current_; }
  // Chooses the item (an index outside the items chooses none); announced when it changes.
  void setCurrentIndex(int index);
  QString currentText() const { return itemText(current_); }
  QVariant currentData() const { return itemData(current_); }
  QString itemText(int index) const;
  QVariant itemData(int index) const;
  int findText(const QString& text) const;
  int findData(const QVariant& data) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Opens the menu of the items below the field and returns it (it closes and goes
  // away by itself; choosing an entry chooses its item).
  QMenu* open_menu();

 signals:
  void currentIndexChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Item {
    QString text;
    QVariant data;
  };
  std::vector<Item> items_;
  int current_ = -1;
  int chars_ = 12;
};

}  // namespace mv
