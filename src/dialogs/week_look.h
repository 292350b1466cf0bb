#pragma once
// Looks shared by the dialogs of the week's end: the placement over the main window
// and the header font. The colour of a core tone is the palette's (tone_value).
#include <QString>

#include "systems/week/week_end.h"
#include "ui/palette.h"

class QWidget;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace mv {

// Moves `dialog` so that its centre sits on the centre of `anchor`'s window
// (whole pixels, the remainder dropped). Nothing without an anchor.
void center_over(QWidget* dialog, QWidget* anchor);
// Marks a widget that only lays out others: it draws no ground of its own (the
// application's sheet gives every plain widget the page ground). Returns it.
QWidget* see_through(QWidget* widget);
// The rule that makes marked widgets see-through; part of each dialog's sheet.
QString see_through_css();
// A dialog's scrolling body: `scroll` (frameless, no horizontal bar, see-through) named
// `scroll_name`, added to `outer` with all the room, showing a see-through body named
// `body_name`. The body is in the dialog before it is filled, so its rows take their
// style once. Returns the body.
QWidget* add_scroll_body(QVBoxLayout* outer, QScrollArea* scroll, const char* scroll_name, const char* body_name);
// Style declarations of the week's end header font: "Orbitron", falling back to
// "Courier New", bold, at `px` pixels (already scaled).
QString header_font_css(int px);

}  // namespace mv
