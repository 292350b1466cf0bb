#include "app/shell/menu_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell/catalog_hint.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "base/console.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/version.h"
#include "dialogs/credits_dialog.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/scan_dialog.h"
#include "editor/editor_pages.h"
#include "services/catalog_loader.h"
#include "services/home_config.h"
#include "systems/music/catalog.h"
#include "ui/pictures.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/app_info.h"
#include "ui_shell/qt_language.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// The maker's line of the menu (placeholders of this project).
constexpr const char* kMakerName = "Morvane Studio";
constexpr const char* kMakerTown = "Musterstadt";

// The desktop's opener of documents.
QString document_opener() {
#ifdef Q_OS_MACOS
  return QStringLiteral("open");
#else
  return QStringLiteral("xdg-open");
#endif
}

void repolish(QWidget* w) {
  w->style()->unpolish(w);
  w->style()->polish(w);
}

// The logo, read once per run: startscreen_logo.png, else md_logo.png; null when neither.
const QImage& logo_image() {
  static std::string loaded_from;
  static QImage logo;
  const std::string first = asset_path("startscreen_logo.png");
  if (loaded_from != first) {
    loaded_from = first;
    logo = load_picture_checked(QString::fromStdString(first));
    if (logo.isNull()) logo = load_picture_checked(QString::fromStdString(asset_path("md_logo.png")));
  }
  return logo;
}

// One sheet for the whole page: its looks appear nowhere else.
QString menu_style_sheet() {
  const Palette& c = colors();
  const QString fam = font_family();
  return QString(
             "QWidget#menu_screen { background-color: %1; }"
             "QPushButton[menu=\"primary\"] { background-color: %2; color: %3; border: 2px solid %4;"
             " border-radius: 4px; padding: 14px 24px; font-size: 16px; font-weight: bold; font-family: \"%5\"; }"
             "QPushButton[menu=\"primary\"]:hover { background-color: %4; }"
             "QPushButton[menu=\"item\"] { background-color: %10; color: %6; border: 1px solid %7;"
             " border-radius: 4px; padding: 10px 24px; font-size: 14px; font-family: \"%5\"; }"
             "QPushButton[menu=\"item\"]:hover { background-color: %11; color: %3;"
             " border-color: %4; }"
             "QFrame#menu_line { background-color: %4; border: none; }"
             "QPushButton[flag] { border-radius: 6px; padding: 7px 14px; font-size: 13px; font-family: \"%5\"; }"
             "QPushButton[rebuilt=\"1\"] { border-radius: 4px; padding: 4px 14px; }"
             "QPushButton[flag=\"active\"] { background-color: %12; color: %4;"
             " border: 2px solid %4; font-weight: bold; }"
             "QPushButton[flag=\"inactive\"] { background-color: %13; color: %6;"
             " border: 1px solid %9; font-weight: normal; }"
             "QPushButton[flag]:hover { background-color: %14; color: %3; border-color: %4; }"
             "QCheckBox#menu_fs { color: %8; font-size: 12px; spacing: 8px; font-family: \"%5\";"
             " background: transparent; }"
             "QCheckBox#menu_fs:hover { color: %3; }"
             "QCheckBox#menu_fs::indicator { width: 14px; height: 14px; border: 1px solid %7; border-radius: 2px;"
             " background-color: %13; }"
             "QCheckBox#menu_fs::indicator:checked { background-color: %2; border-color: %4; }"
             "QLabel#menu_maker { color: %3; font-size: 13px; padding: 4px; background: transparent; }")
      .arg(c.BG, c.ORANGE2, c.WHITE, c.ORANGE, fam, c.GRAY3, c.BORDER, c.GRAY3, c.BORDER_SOFT)
      .arg(with_alpha(c.PANEL, 200), with_alpha(c.HOVER_BG, 220), with_alpha(c.ORANGE, 30), with_alpha(c.PANEL, 180),
           with_alpha(c.ORANGE, 40));
}

}  // namespace

MenuTargets& menu_targets() {
  static MenuTargets targets{open_scan_dialog, show_credits, editor::open_ingame_editor};
  return targets;
}

std::string manual_path_for(const std::string& lang) {
  const std::string de = asset_path("Spielanleitung.pdf");
  const std::string en = asset_path("Game_Manual_EN.pdf");
  const std::string first = lang == "en" ? en : de;
  const std::string second = lang == "en" ? de : en;
  if (QFileInfo::exists(QString::fromStdString(first))) return first;
  if (QFileInfo::exists(QString::fromStdString(second))) return second;
  return "";
}

QPixmap flag_pixmap(const std::string& code) {
  QPixmap pix(48, 32);
  if (pix.isNull()) return pix;
  QPainter p(&pix);
  const FlagColors& f = flag_colors();
  if (code == "de") {
    p.fillRect(0, 0, 48, 11, QColor(f.DE_BLACK));
    p.fillRect(0, 11, 48, 10, QColor(f.DE_RED));
    p.fillRect(0, 21, 48, 11, QColor(f.DE_GOLD));
  } else {
    // The Union flag, simplified to its crosses.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(0, 0, 48, 32, QColor(f.UK_BLUE));
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(0, 0, 48, 32);
    p.drawLine(48, 0, 0, 32);
    p.setPen(QPen(QColor(f.UK_RED), 2));
    p.drawLine(0, 0, 48, 32);
    p.drawLine(48, 0, 0, 32);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(19, 0, 10, 32, Qt::white);
    p.fillRect(0, 11, 48, 10, Qt::white);
    p.fillRect(21, 0, 6, 32, QColor(f.UK_RED));
    p.fillRect(0, 13, 48, 6, QColor(f.UK_RED));
  }
  return pix;
}

std::string saves_plural_suffix(size_t count) {
  if (count <= 1) return "";
  return get_current_language() == "en" ? "s" : "e";
}

MenuScreen::MenuScreen(size_t save_count, QWidget* parent) : QWidget(parent), _save_count(save_count) {
  setObjectName("menu_screen");
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(menu_style_sheet());

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addStretch(2);
  add_title_block(lay);
  lay->addSpacing(6);
  add_language_buttons(lay);
  lay->addSpacing(6);

  auto* line = new QFrame;
  line->setObjectName("menu_line");
  line->setFixedSize(400, 2);
  lay->addWidget(line, 0, Qt::AlignHCenter);
  lay->addSpacing(14);
  add_menu_column(lay);

  // Full screen.
  lay->addSpacing(10);
  _fs_cb = new QCheckBox(tq("menu_fullscreen"));
  _fs_cb->setObjectName("menu_fs");
  _fs_cb->setCursor(Qt::PointingHandCursor);
  _fs_cb->setChecked(read_fullscreen_setting());
  connect(_fs_cb, &QCheckBox::toggled, this, &MenuScreen::on_fullscreen_toggled);
  lay->addWidget(_fs_cb, 0, Qt::AlignHCenter);

  lay->addStretch(3);
  add_maker_and_version(lay);

  // Over the animation every frame paints the page's texts and buttons again: each
  // is copied from its picture instead.
  _still_pictures = new StillWidgetPictures(this);
  for (QWidget* w : findChildren<QWidget*>()) _still_pictures->watch(w);

  QTimer::singleShot(0, this, &MenuScreen::_load_frames);
  // The catalog is read in the background from the start, so a load, the editor or the
  // record store finds it parsed.
  CatalogLoader::instance().start();
  QTimer::singleShot(ui_ms(kHintDelayMs), this, &MenuScreen::_maybe_show_catalog_hint);
}

// The logo at 640 px wide, else the name in large letters; the tagline below.
void MenuScreen::add_title_block(QVBoxLayout* lay) {
  const Palette& c = colors();
  auto* title_block = new QVBoxLayout;
  title_block->setSpacing(6);
  auto* title = new QLabel;
  title->setObjectName("menu_title");
  title->setAlignment(Qt::AlignCenter);
  const QImage& logo = logo_image();
  if (!logo.isNull()) {
    set_label_look(title, c.ORANGE, 42, true, false);  // the kit's transparent label background
    title->setPixmap(QPixmap::fromImage(logo.scaledToWidth(640, Qt::SmoothTransformation)));
  } else {
    title->setTextFormat(Qt::PlainText);
    title->setText(tq("app_name"));
    set_label_look(title, c.ORANGE, 42, true, false);
  }
  title_block->addWidget(title);
  _tagline_lbl = new QLabel(tq("menu_tagline"));
  _tagline_lbl->setObjectName("menu_tagline");
  _tagline_lbl->setTextFormat(Qt::PlainText);
  set_label_look(_tagline_lbl, c.GRAY3, 12, false, false);
  _tagline_lbl->setAlignment(Qt::AlignCenter);
  title_block->addWidget(_tagline_lbl);
  lay->addLayout(title_block);
}

// The German and English buttons, each with its drawn flag.
void MenuScreen::add_language_buttons(QVBoxLayout* lay) {
  auto* flags = new QHBoxLayout;
  flags->setSpacing(8);
  flags->addStretch();
  for (const char* code : {"de", "en"}) {
    auto* b = new QPushButton;
    b->setObjectName(QString("menu_flag_%1").arg(code));
    const QPixmap pix = flag_pixmap(code);
    const QString label = QString(code).toUpper();
    if (!pix.isNull()) {
      b->setIcon(QIcon(pix.scaled(40, 26, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
      b->setIconSize(QSize(40, 26));
      b->setText("  " + label);
    } else {
      b->setText(QString::fromUtf8(std::string(code) == "de" ? "🇩🇪" : "🇬🇧") + "  " + label);
    }
    b->setFixedHeight(42);
    b->setCursor(Qt::PointingHandCursor);
    const std::string lang = code;
    connect(b, &QPushButton::clicked, this, [this, lang] { _switch_language(lang); });
    flags->addWidget(b);
    (std::string(code) == "de" ? _flag_de : _flag_en) = b;
  }
  flags->addStretch();
  lay->addLayout(flags);
  style_flags(false);
}

// The eight menu buttons and the saves line under them.
void MenuScreen::add_menu_column(QVBoxLayout* lay) {
  const Palette& c = colors();
  auto* column = new QWidget;
  column->setObjectName("menu_column");
  column->setAttribute(Qt::WA_TranslucentBackground, true);
  column->setFixedWidth(380);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  struct Entry {
    const char* key;
    bool primary;
    std::function<void()> action;
  };
  const std::vector<Entry> entries = {
      {"menu_btn_new_game", true, [this] { emit sig_new_game(); }},
      {"menu_btn_load", false, [this] { emit sig_load_game(); }},
      {"menu_btn_manual", false, [this] { _open_manual(); }},
      {"menu_btn_highscores", false, [this] { emit sig_highscores(); }},
      {"menu_btn_scan_music", false, [this] { menu_targets().open_music_scanner(this); }},
      {"menu_btn_editor", false, [this] { menu_targets().open_catalog_editor(this); }},
      {"menu_btn_credits", false, [this] { menu_targets().show_credits(this); }},
      {"menu_quit", false, [this] { emit sig_quit(); }},
  };
  for (const Entry& e : entries) {
    auto* b = new QPushButton(tq(e.key));
    b->setObjectName(e.key);
    b->setProperty("menu", e.primary ? "primary" : "item");
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, e.action);
    col->addWidget(b);
    _menu_btns.emplace_back(b, e.key);
  }
  _saves_lbl = new QLabel;
  _saves_lbl->setObjectName("menu_saves");
  _saves_lbl->setTextFormat(Qt::PlainText);
  set_label_look(_saves_lbl, c.CYAN, 11, false, false);
  _saves_lbl->setAlignment(Qt::AlignCenter);
  col->addWidget(_saves_lbl);
  set_save_count(_save_count);
  lay->addWidget(column, 0, Qt::AlignHCenter);
}

// The maker's line with its site link, and the version.
void MenuScreen::add_maker_and_version(QVBoxLayout* lay) {
  const Palette& c = colors();
  auto* maker = new QLabel;
  maker->setObjectName("menu_maker");
  maker->setTextFormat(Qt::RichText);
  maker->setText(QString("%1, %2  &middot;  <a href=\"site\" style=\"color:%4; text-decoration: underline;\">%3</a>")
                     .arg(QString(kMakerName).toHtmlEscaped(), QString(kMakerTown).toHtmlEscaped(),
                          QUrl(maker_site()).host().toHtmlEscaped(), c.ORANGE));
  maker->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  maker->setAlignment(Qt::AlignCenter);
  connect(maker, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(QUrl(maker_site())); });
  lay->addWidget(maker);

  std::string version = get_version_full();
  if (version.empty()) version = "v?.?.?";
  auto* ver = new QLabel(qs(version));
  ver->setObjectName("menu_version");
  ver->setTextFormat(Qt::PlainText);
  set_label_look(ver, c.GRAY3, 11, false, false);
  ver->setAlignment(Qt::AlignCenter);
  ver->setContentsMargins(0, 0, 0, 8);
  lay->addWidget(ver);
}

MenuScreen::~MenuScreen() = default;

void MenuScreen::set_save_count(size_t count) {
  _save_count = count;
  _saves_lbl->setVisible(count > 0);
  if (count > 0)
    _saves_lbl->setText(
        tq("menu_saves_count", {{"n", static_cast<long long>(count)}, {"s", saves_plural_suffix(count)}}));
}

void MenuScreen::style_flags(bool rebuilt) {
  const std::string lang = get_current_language();
  for (auto [btn, code] : {std::pair{_flag_de, "de"}, std::pair{_flag_en, "en"}}) {
    if (!btn) continue;
    btn->setProperty("flag", lang == code ? "active" : "inactive");
    btn->setProperty("rebuilt", rebuilt ? "1" : "0");
    repolish(btn);
  }
}

void MenuScreen::_load_frames() {
  QPointer<MenuScreen> self(this);
  request_menu_frames(this, [self](FrameList frames) {
    if (!self) return;
    if (frames && !frames->empty()) {
      self->_bg_frames = frames;
      self->_frame_idx = 0;
      self->_scaled.set_source(frames, 130);
      if (!self->_anim_timer) {
        self->_anim_timer = new QTimer(self);
        self->_anim_timer->setInterval(kFrameMs);
        connect(self->_anim_timer, &QTimer::timeout, self, [s = self.data()] {
          if (s->_bg_frames && !s->_bg_frames->empty())
            s->_frame_idx = (s->_frame_idx + 1) % static_cast<int>(s->_bg_frames->size());
          s->update();
        });
      }
      self->sync_animation();
    } else {
      self->_bg_pixmap = menu_still_background();
      if (!self->_bg_pixmap.isNull()) self->_scaled.set_still(self->_bg_pixmap, 140);
    }
    self->cover_with_pictures();
  });
}

void MenuScreen::cover_with_pictures() {
  // A picture covers the whole page: the style sheet's plain ground under it is not
  // painted first.
  setAttribute(Qt::WA_OpaquePaintEvent, !_scaled.empty());
  update();
}

void MenuScreen::stop_bg_video() {
  if (_anim_timer) {
    _anim_timer->stop();
    _anim_timer->deleteLater();
    _anim_timer = nullptr;
  }
  _bg_frames.reset();
  _frame_idx = 0;
  _bg_pixmap = menu_still_background();
  if (!_bg_pixmap.isNull())
    _scaled.set_still(_bg_pixmap, 140);
  else
    _scaled.clear();
  cover_with_pictures();
}

void MenuScreen::paintEvent(QPaintEvent* event) {
  if (_scaled.empty()) {
    QWidget::paintEvent(event);  // the style sheet's plain BG
    return;
  }
  QPainter p(this);
  _scaled.draw(p, _bg_frames ? _frame_idx : 0, size());
}

void MenuScreen::sync_animation() {
  if (!_anim_timer) return;
  if (isVisible() && isActiveWindow())
    _anim_timer->start();
  else
    _anim_timer->stop();
}

void MenuScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  sync_animation();
}

void MenuScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  sync_animation();
}

void MenuScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) sync_animation();
}

void MenuScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QTimer::singleShot(ui_ms(kResizeRepaintMs), this, [this] { update(); });
}

void MenuScreen::_switch_language(const std::string& code) {
  switch_language(code);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* footer = w->findChild<FooterBar*>()) footer->retranslate();
    if (auto* nav = w->findChild<NavBar*>()) nav->rebuild();
  }
  _rebuild_menu();
}

void MenuScreen::_rebuild_menu() {
  style_flags(true);
  for (auto& [btn, key] : _menu_btns) btn->setText(tq(key));
  _tagline_lbl->setText(tq("menu_tagline"));
  _fs_cb->setText(tq("menu_fullscreen"));
  set_save_count(_save_count);
}

void MenuScreen::_open_manual() {
  const std::string path = manual_path_for(get_current_language());
  // A press that opens nothing says why: no manual shipped, or no program for PDF files.
  if (path.empty()) {
    show_message(this, QMessageBox::Information, tq("manual_title"), tq("manual_missing"));
    return;
  }
  // The desktop's opener runs as a child process with the file as its one argument (no
  // command line is put together), and the page never waits for it. It may be there and
  // still open nothing ("xdg-open: no method available"), which only its exit tells:
  // an opener that cannot start or ends with a failure makes the page say where the
  // manual lies. The process belongs to the application, so a page thrown away
  // meanwhile neither ends it nor is called back.
  auto* opener = new QProcess(QCoreApplication::instance());
  opener->setProgram(document_opener());
  opener->setArguments({QString::fromStdString(path)});
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  const QPointer<MenuScreen> page(this);
  auto failed = [page, path](const std::string& why) {
    console_line(log_pages(), "[Manual] " + path + " could not be opened: " + why);
    if (page)
      show_message(page, QMessageBox::Information, tq("manual_title"), tq("manual_no_viewer", {{"path", path}}));
  };
  connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // any other error ends in finished()
    opener->deleteLater();
    failed(opener->errorString().toStdString());
  });
  connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
    opener->deleteLater();
    if (status == QProcess::CrashExit)
      failed("the opener " + opener->program().toStdString() + " crashed");
    else if (code != 0)
      failed("the opener " + opener->program().toStdString() + " ended with " + std::to_string(code));
  });
  // An opener that waits for its viewer (xdg-open without a desktop of its own) outlives
  // the game: let it go at the end instead of ending it with the application.
  connect(qApp, &QCoreApplication::aboutToQuit, opener, [opener] {
    opener->disconnect();
    opener->setParent(nullptr);
  });
  opener->start();
}

void MenuScreen::on_fullscreen_toggled(bool checked) {
  if (!write_fullscreen_setting(checked)) {
    console_line(log_files(), "[Settings] settings.json could not be written");
    return;  // the window mode stays as it was
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(w);
    if (!main || !main->centralWidget()) continue;
    if (checked)
      main->showFullScreen();
    else
      main->showNormal();
    break;
  }
}

void MenuScreen::_maybe_show_catalog_hint() {
  if (hint_open_) return;
  // Another dialog of the menu is open (load, new game): ask again once it has gone,
  // rather than stacking the hint on top of it.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(ui_ms(kHintDelayMs), this, &MenuScreen::_maybe_show_catalog_hint);
    return;
  }
  // The hint reads the catalog: it asks once the background read has it.
  if (!catalog_ready()) {
    if (!hint_waits_)
      CatalogLoader::instance().request(this, [this] {
        hint_waits_ = false;
        _maybe_show_catalog_hint();
      });
    hint_waits_ = true;
    return;
  }
  // A catalog refused for its size is named once a run, in place of the hint.
  static std::string refusal_told;
  if (const std::string refusal = catalog_refusal(); !refusal.empty()) {
    if (refusal == refusal_told) return;
    refusal_told = refusal;
    hint_open_ = true;
    show_message(this, QMessageBox::Warning, tq("settings_library"), qs(refusal + "\n\n" + t("catalog_refused_kept")));
    hint_open_ = false;
    return;
  }
  if (!catalog_hint_needed()) return;
  hint_open_ = true;
  run_catalog_hint(this);
  hint_open_ = false;
}

}  // namespace mv
