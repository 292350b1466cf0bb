#include "editor/editor_kit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include "ui/palette.h"

namespace mv::editor {

const EditorPalette& ed_palette() {
  static const EditorPalette p;
  return p;
}

const QString& editor_font_family() {
  static const QString family = font_family();
  return family;
}

const QString& editor_style_sheet() {
  static const QString sheet = [] {
    const EditorPalette& c = ed_palette();
    const QString f = editor_font_family();
    return QString(
               "QDialog, QWidget { background-color: %1; color: %2; font-family: '%3'; }"
               "QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox, QTextEdit, QPlainTextEdit {"
               " background-color: %4; color: %2; border: 1px solid %5; border-radius: 3px; padding: 4px 8px;"
               " font-size: %6px; }"
               "QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus, QTextEdit:focus,"
               " QPlainTextEdit:focus { border-color: %7; }"
               "QComboBox::drop-down { border: none; }"
               "QComboBox QAbstractItemView { background-color: %4; color: %2; selection-background-color: %7;"
               " selection-color: #000000; }"
               "QTableView, QTableWidget { background-color: %8; color: %2; gridline-color: %5;"
               " border: 1px solid %5; font-size: %9px; alternate-background-color: %4; }"
               "QTableView::item, QTableWidget::item { padding: 3px; }"
               "QTableView::item:selected, QTableWidget::item:selected { background-color: %7; color: #000000; }"
               "QHeaderView::section { background-color: %4; color: %10; font-weight: bold; border: 1px solid %5;"
               " padding: 5px; font-size: %9px; }"
               "QPushButton { background-color: %4; color: %2; border: 1px solid %5; border-radius: 3px;"
               " padding: 6px 14px; font-size: %9px; }"
               "QPushButton:hover { border-color: %7; color: %7; }"
               "QScrollBar:vertical { width: 8px; background: %8; border-radius: 4px; }"
               "QScrollBar::handle:vertical { background: %7; border-radius: 4px; min-height: 20px; }")
        .arg(c.BG, c.WHITE, f, c.PANEL, c.BORDER)
        .arg(sc(12))
        .arg(c.ORANGE, c.BG2)
        .arg(sc(11))
        .arg(c.CYAN);
  }();
  return sheet;
}

QString btn_style(const QString& colour) {
  const EditorPalette& c = ed_palette();
  return QString(
             "QPushButton { background-color: %1; color: %2; border: 1px solid %2; border-radius: 3px;"
             " padding: 6px 12px; font-family: '%3'; font-size: %4px; font-weight: bold; }"
             "QPushButton:hover { background-color: %2; color: #000000; }"
             "QPushButton:disabled { color: %5; border-color: %5; }")
      .arg(c.PANEL, colour.isEmpty() ? c.ORANGE : colour, editor_font_family())
      .arg(sc(11))
      .arg(c.GRAY2);
}

QPushButton* btn(const QString& text, const QString& colour, int width) {
  auto* b = new QPushButton(text);
  if (width > 0) b->setFixedWidth(width);
  b->setStyleSheet(btn_style(colour));
  return b;
}

QString as_written(QString text) { return text.replace("&", "&&"); }

QLabel* named_label(QWidget* parent, const QString& text, const char* name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* toned_button(QWidget* parent, const QString& text, const char* tone, int width) {
  auto* b = new QPushButton(text, parent);
  b->setProperty("tone", tone);
  if (width > 0) b->setFixedWidth(width);
  return b;
}

QLabel* lbl(const QString& text, const QString& colour, int size, bool bold) {
  auto* l = new QLabel(text);
  l->setStyleSheet(QString("color: %1; font-size: %2px; font-family: '%3'; background: transparent;%4")
                       .arg(colour.isEmpty() ? ed_palette().WHITE : colour)
                       .arg(size)
                       .arg(editor_font_family(), bold ? " font-weight: bold;" : ""));
  return l;
}

QFrame* sep(const QString& colour) {
  auto* f = new QFrame;
  f->setFixedHeight(1);
  f->setStyleSheet(QString("background-color: %1; border: none;").arg(colour.isEmpty() ? ed_palette().BORDER : colour));
  return f;
}

QFrame* make_sep() {
  auto* f = new QFrame;
  f->setFixedHeight(1);
  f->setStyleSheet(QString("background-color: %1; border: none;").arg(ed_palette().BORDER));
  return f;
}

QComboBox* dark_combo(QComboBox* box) {
  box->setView(new QListView(box));
  box->setStyleSheet(QString("QComboBox { background-color: #1A1A2A; color: #E0E0FF; border: 1px solid #4A4A6A;"
                             " padding: 3px; font-family: '%1'; font-size: %2px; border-radius: 2px; }"
                             "QComboBox:focus { border-color: %3; }"
                             "QComboBox QAbstractItemView { background-color: #1A1A2A; color: #E0E0FF; outline: none; }"
                             "QComboBox QAbstractItemView::item { padding: 4px; }"
                             "QComboBox QAbstractItemView::item:selected { background-color: %3; color: #000000; }")
                         .arg(editor_font_family())
                         .arg(sc(11))
                         .arg(ed_palette().ORANGE));
  return box;
}

}  // namespace mv::editor
