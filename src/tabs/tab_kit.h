#pragma once
// The small kit the game pages build from: a placeholder page, section and value
// labels, the primary and secondary buttons of the pages.
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>

#include "app/styles.h"
#include "tabs/bg_widget.h"

namespace mv {

// A placeholder page: "── TITLE ──" in the colour (15 px scaled, bold), a line in the
// colour, the hint in GRAY3 when given, then empty space.
BgWidget* _stub_tab(const QString& title, const QString& color = colors().ORANGE, const QString& hint = QString());
// Lays a page out as a placeholder page (see _stub_tab); `page` has no layout yet.
void fill_stub_page(BgWidget* page, const QString& title, const QString& color, const QString& hint = QString());

// A section heading: 13 px (not scaled), the theme font, transparent.
QLabel* section_label(const QString& text, const QString& color = colors().GRAY2);

// A value shown as text: 13 px (not scaled), the theme font, transparent, plain text.
QLabel* value_label(const QString& value, const QString& color = colors().WHITE, bool bold = false);
QLabel* value_label(const std::string& value, const QString& color = colors().WHITE, bool bold = false);
QLabel* value_label(const char* value, const QString& color = colors().WHITE, bool bold = false);
QLabel* value_label(long long value, const QString& color = colors().WHITE, bool bold = false);
inline QLabel* value_label(int value, const QString& color = colors().WHITE, bool bold = false) {
  return value_label(static_cast<long long>(value), color, bold);
}
// Decimal numbers are written in their shortest form ("12.5", "3.0").
QLabel* value_label(double value, const QString& color = colors().WHITE, bool bold = false);

// The pages' primary button (ORANGE2, bold, ORANGE border and hover).
QPushButton* orange_btn(const QString& text, std::function<void()> callback = {}, const QString& padding = "6px 14px");
// The pages' secondary button (PANEL2, 12 px, ORANGE border and text on hover).
QPushButton* dark_btn(const QString& text, std::function<void()> callback = {});

}  // namespace mv
