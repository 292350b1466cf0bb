/*
 * Builds the two dialogs around stored games: one lists the saves to load or delete, the other
 * takes a name to save under. The load dialog works from what list_saves() returns: fill()
 * rebuilds the cards at the start, after each delete attempt and when a chosen file has gone, and
 * a successful load only records the entry and closes. The save dialog cleans what was typed,
 * compares it with the names it was given at construction and hands the result to a callback,
 * whose answer decides whether it closes. In both, the question before a destructive step is a
 * replaceable function object, preset in the constructor.
 */
#include "dialogs/save_dialogs.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "base/text.h"
#include "data/tables.h"
#include "dialogs/dialog_kit.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

// Only exactly 1 takes the singular text; 0 uses the plural one, as 3 does.
QString save_count_text(size_t count) {
  return tq(count == 1 ? "save_count_one" : "save_count_many", {{"n", static_cast<unsigned long long>(count)}});
}

QString save_date_text(const std::string& date) {
  if (get_current_language() != "en") return qs(date);
  // The pattern must match the whole stored text, two-digit day, month and hour included. Text in
  // another form gives an invalid date and falls through to the stored string.
  const QDateTime when = QDateTime::fromString(qs(date), QStringLiteral("dd.MM.yyyy HH:mm"));
  if (!when.isValid()) return qs(date);
  return QLocale(QLocale::English).toString(when, QStringLiteral("d MMM yyyy, HH:mm"));
}

// ---------------------------------------------------------------- LoadDialog

LoadDialog::LoadDialog(const std::vector<SaveSummary>& saves, Report report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)) {
  confirm_delete = [this](const SaveSummary& save) {
    return confirm_action(this, tq("delete_save_title"), tq("delete_save_question", {{"name", save.name}}),
                          tq("btn_delete"), tq("btn_cancel"));
  };
  const Palette& c = colors();
  setWindowTitle(tq("load_game"));
  setModal(true);
  setFixedSize(700, 480);
  // Each arg() call fills the lowest-numbered places still open, so the order of the chain
  // matters: the three colours take %1 to %3, the two font sizes %4 and %5, the last two colours
  // %6 and %7. A new placeholder has to keep that order.
  style_dialog(this, "load_dialog", c.BG2, c.WHITE,
               QString("QPushButton[savebtn] { background-color: %1; border-radius: 3px; font-weight: bold;"
                       " padding: 0px; }"
                       "QPushButton[savebtn=\"load\"] { color: %2; border: 1px solid %2; font-size: %4px; }"
                       "QPushButton[savebtn=\"load\"]:hover { background-color: %2; color: %6; }"
                       "QPushButton[savebtn=\"delete\"] { color: %3; border: 1px solid %3; font-size: %5px; }"
                       "QPushButton[savebtn=\"delete\"]:hover { background-color: %3; color: %6; }"
                       "QFrame#save_card[autosave=\"1\"] { border: 1px solid %7; }")
                   .arg(c.PANEL2, c.GREEN, c.RED)
                   .arg(sc(11))
                   .arg(sc(12))
                   .arg(c.BLACK, c.ORANGE2));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 14, 16, 14);
  lay->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->addWidget(dialog_text(tq("load_game"), kit::TextStyle::Heading, Tone::Orange));
  head->addStretch();
  count_lbl = dialog_text(save_count_text(saves.size()), kit::TextStyle::Small, Tone::Gray3);
  count_lbl->setObjectName("load_count");
  head->addWidget(count_lbl);
  lay->addLayout(head);
  lay->addWidget(kit::separator(Tone::Orange));
  list = new ScrollWidget;
  lay->addWidget(list, 1);
  QPushButton* cancel = dialog_button(DialogButton::Standard, tq("btn_cancel"), [this] { reject(); });
  cancel->setObjectName("load_cancel");
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel);
  lay->addLayout(row);
  // Has to come after the widgets are made, since it writes to both count_lbl and list.
  fill();
}

void LoadDialog::fill() {
  list->clear();
  // The button vectors are emptied together with the cards, so that index i means the same save in
  // shown, load_btns and delete_btns. With no saves all three stay empty.
  load_btns.clear();
  delete_btns.clear();
  shown = list_saves();
  count_lbl->setText(save_count_text(shown.size()));
  if (shown.empty()) {
    auto* none = dialog_text(tq("no_saves"), kit::TextStyle::Text, Tone::Gray3);
    none->setObjectName("load_empty");
    list->add(none);
    return;
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    const SaveSummary& s = shown[i];
    const bool autosave = starts_with(s.name, "AUTOSAVE");
    QFrame* card = kit::card();
    card->setObjectName("save_card");
    // Set before the card joins the list, so the sheet's autosave="1" rule already matches when
    // the card is first styled.
    if (autosave) card->setProperty("autosave", "1");
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 7, 8, 7);
    row->setSpacing(8);
    auto* name = dialog_text(QString(), kit::TextStyle::Section, Tone::White);
    name->setFixedWidth(240);
    // A long name is shortened with an ellipsis to the label's fixed 240 pixels, which keeps the
    // columns of all cards aligned; the tooltip holds the whole name.
    name->setText(QFontMetrics(name->font()).elidedText(qs(s.name), Qt::ElideRight, 240));
    name->setToolTip(qs(s.name));
    row->addWidget(name);
    row->addWidget(dialog_text(tq("save_card_week", {{"year", static_cast<long long>(s.year)},
                                                     {"week", static_cast<long long>(week_in_year_of(s.week))}}),
                               kit::TextStyle::Small, Tone::Cyan));
    row->addWidget(dialog_text(save_date_text(s.date), kit::TextStyle::Small, Tone::Gray3));
    row->addStretch();
    auto* load = kit::button(kit::ButtonKind::Plain, tq("menu_load_game"));
    load->setProperty("savebtn", "load");
    load->setFixedSize(70, 28);
    auto* del = kit::button(kit::ButtonKind::Plain, QString::fromUtf8("✕"));
    del->setProperty("savebtn", "delete");
    del->setFixedSize(28, 28);
    row->addWidget(load);
    row->addWidget(del);
    // The buttons carry the entry itself: the file to act on is the one that was listed.
    const SaveSummary entry = s;
    // The entry is captured by value because s refers into shown, which the next fill() replaces.
    connect(load, &QPushButton::clicked, this, [this, entry] {
      // Deleted since the list was read: say so and list what is there now.
      if (!QFileInfo::exists(qs(entry.path))) {
        if (report_) report_(qs(load_failure_text(entry.path, SaveFault::Missing)), Tone::Red);
        fill();
        return;
      }
      // Stored before accept(), so that the entry is there for whoever continues once the dialog
      // has closed. Closing by cancel leaves chosen empty.
      chosen = entry;
      accept();
    });
    connect(del, &QPushButton::clicked, this, [this, entry] { ask_delete_entry(entry); });
    load_btns.push_back(load);
    delete_btns.push_back(del);
    list->add(card);
  }
}

void LoadDialog::ask_delete_entry(const SaveSummary& save) {
  // Without a confirm_delete function the deletion goes ahead unasked; only an answer of false
  // stops it.
  if (confirm_delete && !confirm_delete(save)) return;
  delete_entry(save);
}

void LoadDialog::delete_entry(const SaveSummary& save) {
  std::string error;
  if (delete_save(save.path, &error))
    report_(tq("save_deleted", {{"name", save.name}}), Tone::Gray3);
  else
    report_(tq("error_msg", {{"msg", error}}), Tone::Red);
  // Runs after a failure too, so the cards and the count show what is there now either way.
  fill();
}

// ---------------------------------------------------------------- SaveDialog

QString clean_dialog_save_name(const QString& text) {
  // Filtering comes before trimming, because a dropped character can leave a blank at the edge: "/
  // Cup: 2 " becomes " Cup 2 " and then "Cup 2".
  QString out;
  // Walks whole code points, not QChars: a letter stored as a surrogate pair would otherwise be
  // tested as two halves, neither of which counts as a letter.
  for (char32_t ch : text.toUcs4()) {
    if (QChar::isLetterOrNumber(ch) || ch == U'_' || ch == U'-' || ch == U'.' || ch == U' ')
      out += QString::fromUcs4(&ch, 1);
  }
  while (out.startsWith(' ')) out.remove(0, 1);
  while (out.endsWith(' ')) out.chop(1);
  return out;
}

SaveDialog::SaveDialog(const QString& default_name, std::vector<std::string> existing_names, DoSave do_save,
                       QWidget* parent)
    : QDialog(parent), default_name_(default_name), existing_(std::move(existing_names)), do_save_(std::move(do_save)) {
  confirm_overwrite = [this](const std::string& name) {
    return confirm_action(this, tq("save_overwrite_title"), tq("save_overwrite_question", {{"name", name}}),
                          tq("save_overwrite_btn"), tq("btn_cancel"));
  };
  setWindowTitle(tq("save_dialog_title"));
  setModal(true);
  setFixedSize(420, 220);
  const Palette& c = colors();
  const QString btn = QString(
      "QPushButton#%1 { background-color: %4; color: %2; border: 1px solid %2; border-radius: 4px;"
      " padding: 8px 16px; font-size: %3px; }"
      "QPushButton#%1:hover { background-color: %2; color: %5; }");
  // Fills the template for one button: for save_ok, %1 becomes the object name and %2 orange in
  // both rules, then %3 the font size, %4 and %5 the panel colour and black.
  auto btn_rules = [&](const QString& name, const QString& color) {
    return btn.arg(name, color).arg(sc(11)).arg(c.PANEL, c.BLACK);
  };
  style_dialog(this, "save_dialog", c.SAVE_BG, c.WHITE,
               QString("QDialog#save_dialog { font-size: %1px; }"
                       "QLineEdit#save_name { background-color: %3; color: %4; border: 1px solid %5;"
                       " border-radius: 4px; padding: 6px; font-size: %2px; }")
                       .arg(sc(12))
                       .arg(sc(13))
                       .arg(c.SAVE_FIELD, c.WHITE, c.ORANGE) +
                   btn_rules("save_cancel", c.GRAY3) + btn_rules("save_ok", c.ORANGE));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(10);
  lay->addWidget(dialog_text(tq("save_name_label"), kit::TextStyle::Body, Tone::White));
  name_input = new QLineEdit(default_name);
  name_input->setObjectName("save_name");
  // Also cuts a longer default name in the field, while default_name_ keeps its full length.
  name_input->setMaxLength(40);
  lay->addWidget(name_input);
  warn_lbl = dialog_text(QString(), kit::TextStyle::Caption, Tone::Yellow, kit::Wrap::Yes);
  warn_lbl->setObjectName("save_warn");
  lay->addWidget(warn_lbl);
  auto* row = new QHBoxLayout;
  cancel_btn = kit::button(kit::ButtonKind::Plain, tq("btn_cancel"));
  cancel_btn->setObjectName("save_cancel");
  save_btn = kit::button(kit::ButtonKind::Plain, tq("btn_save_short"));
  save_btn->setObjectName("save_ok");
  // Return in the name field already calls save() through returnPressed. An auto-default button
  // would be pressed by the same key as well, and the first of them is cancel.
  for (QPushButton* b : {cancel_btn, save_btn}) b->setAutoDefault(false);
  row->addWidget(cancel_btn);
  row->addStretch();
  row->addWidget(save_btn);
  lay->addLayout(row);
  connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_btn, &QPushButton::clicked, this, &SaveDialog::save);
  connect(name_input, &QLineEdit::returnPressed, this, &SaveDialog::save);
  connect(name_input, &QLineEdit::textChanged, this, &SaveDialog::check_name);
  // The field got its text before textChanged was connected, so the default name needs this first
  // check by hand.
  check_name();
  name_input->selectAll();
  name_input->setFocus();
}

namespace {
// The warning line in its colour; a changed look takes effect once re-polished.
void warn_look(QLabel* label, const QString& color) {
  set_label_look(label, color, sc(10), false, false);
  label->style()->unpolish(label);
  label->style()->polish(label);
}
}  // namespace

// The red text stands until the name is next edited, when check_name() replaces it with the yellow
// warning or nothing. The width is kept, so a long reason wraps and the dialog grows in height.
void SaveDialog::show_failure(const QString& text) {
  warn_lbl->setText(text);
  warn_look(warn_lbl, colors().RED);
  fit_to_content(this, width(), 220);
}

// Compares the cleaned form, since that is what gets stored: typing "Cup: 2" warns when "Cup 2"
// exists. The match is exact, including upper and lower case.
void SaveDialog::check_name() {
  const std::string cleaned = ss(clean_dialog_save_name(name_input->text()));
  bool taken = false;
  for (const std::string& n : existing_) taken = taken || n == cleaned;
  warn_lbl->setText(taken ? tq("save_name_taken") : QString());
  warn_look(warn_lbl, colors().YELLOW);
}

std::string SaveDialog::name_to_save() const {
  const QString cleaned = clean_dialog_save_name(name_input->text().trimmed());
  return ss(cleaned.isEmpty() ? default_name_ : cleaned);
}

void SaveDialog::save() {
  const std::string name = name_to_save();
  // Looked up again rather than taken from the warning line, because the name may be the default
  // that stands in for an empty field.
  const bool taken = std::find(existing_.begin(), existing_.end(), name) != existing_.end();
  // Unlike with deleting, a missing confirm_overwrite counts as a refusal: a taken name is then
  // never passed on.
  if (taken && !(confirm_overwrite && confirm_overwrite(name))) return;
  // The dialog closes only when do_save_ returns true. The second argument tells it that the name
  // was taken and replacing was agreed to.
  if (do_save_ && do_save_(name, taken)) accept();
}

}  // namespace mv
