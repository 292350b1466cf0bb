#pragma once
// The load dialog (the list of saves, each to load or delete) and the save dialog (a
// name field with a warning when the name is taken). A listed save is always addressed
// by its entry in the list, never by a path put together from a name.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/save/save_files.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace mv {

class ScrollWidget;

// "1 Spielstand", "3 Spielstände": the count of the load dialog's header.
QString save_count_text(size_t count);
// A save's date as the load list shows it: as stored ("14.12.2026 20:41") in German,
// "14 Dec 2026, 20:41" in English; a date that cannot be read is shown as stored.
QString save_date_text(const std::string& date);

class LoadDialog : public QDialog {
  Q_OBJECT
 public:
  // Reports a line for the footer (text, tone: red for a failure).
  using Report = std::function<void(const QString& text, Tone tone)>;
  LoadDialog(const std::vector<SaveSummary>& saves, Report report, QWidget* parent = nullptr);

  // Reads the list of saves again and shows one card per save (or `no_saves`).
  void fill();
  // Deletes the save of one listed entry at once, reports it and fills the list again.
  void delete_entry(const SaveSummary& save);
  // A delete button: asks first (confirm_delete), then deletes.
  void ask_delete_entry(const SaveSummary& save);
  // The question before a save is deleted; true: delete. The game asks with a message
  // box naming the save; tests answer for the player.
  std::function<bool(const SaveSummary&)> confirm_delete;

  // The entry chosen for loading; set when the dialog closes through a load button.
  std::optional<SaveSummary> chosen;
  QLabel* count_lbl = nullptr;
  ScrollWidget* list = nullptr;
  std::vector<SaveSummary> shown;  // the entries of the cards, in order
  std::vector<QPushButton*> load_btns, delete_btns;

 private:
  Report report_;
};

// A typed save name made clean: every character that is not a letter or digit (any
// script), "_", "-", "." or a blank goes; blanks at both ends are trimmed.
QString clean_dialog_save_name(const QString& text);

class SaveDialog : public QDialog {
  Q_OBJECT
 public:
  // `do_save` stores the game under the name, replacing the save of that name when
  // `replace` is true, and says whether it worked (the dialog then closes; otherwise it
  // stays open for another name).
  using DoSave = std::function<bool(const std::string& name, bool replace)>;
  SaveDialog(const QString& default_name, std::vector<std::string> existing_names, DoSave do_save,
             QWidget* parent = nullptr);

  // The name a press of save would store under.
  std::string name_to_save() const;
  // Saves under the name; a name that is taken asks first (confirm_overwrite) and,
  // when agreed, replaces that save.
  void save();
  // The question before a save is overwritten; true: overwrite. The game asks with a
  // message box naming the save; tests answer for the player.
  std::function<bool(const std::string& name)> confirm_overwrite;
  // Shows why the save failed, in full, in place of the warning line (the dialog
  // grows to the text); the player may try another name.
  void show_failure(const QString& text);

  QLineEdit* name_input = nullptr;
  QLabel* warn_lbl = nullptr;
  QPushButton* save_btn = nullptr;
  QPushButton* cancel_btn = nullptr;

 private:
  void check_name();
  QString default_name_;
  std::vector<std::string> existing_;
  DoSave do_save_;
};

}  // namespace mv
