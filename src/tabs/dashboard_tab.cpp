/*
 * Shows the player's state on one page: a scene and key figures on top, then career progress,
 * skills and burnout beside a column of statistics. The values are read while build runs. The
 * scene alone goes on working afterwards: a picture is shown first, and for a video scene a timer
 * creates the media player, whose signals swap picture and video. `scene_grid_`, `player_`,
 * `video_` and `showing_placeholder_` carry that state between the calls, so the grid and the
 * placeholder must be in place before the video starts.
 */
#include "tabs/dashboard_tab.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/ui_timing.h"
#include "app/widgets.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/finance.h"
#include "systems/game_state.h"
#include "systems/loans.h"
#include "systems/market.h"
#include "systems/week_end.h"
#include "systems/week_plan.h"
#include "tabs/ratio_bar.h"
#include "tabs/scene_art.h"

namespace mv {

namespace {

// Turns a colour name, as the risk, virality and wear functions return it, into the current
// palette's value.
QString tone(const char* name) { return colors().value(QString::fromLatin1(name)); }

QString heading_text(const std::string& key) { return tq(key); }

}  // namespace

DashboardTab::DashboardTab(const PageContext& ctx) : PageBase(ctx) {}

// The player and the video widget are both freed later with the page's children, so playback is
// stopped and the output detached while both still exist. A page that never started a video has no
// player.
DashboardTab::~DashboardTab() {
  if (player_) {
    player_->stop();
    player_->setVideoOutput(nullptr);
  }
}

// isHidden tells whether the video itself was hidden, so the answer does not change when the whole
// page is out of sight, as it would with isVisible.
bool DashboardTab::showing_video() const { return video_ && !video_->isHidden(); }

void DashboardTab::build() {
  setObjectName("dashboard_page");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(10);

  // Rows are placed in the page before they are filled, so their widgets take their
  // style once.
  auto* top = new QHBoxLayout;
  top->setSpacing(14);
  lay->addLayout(top);
  top->addWidget(build_scene());
  top->addWidget(build_figures(), 1);

  auto* scroll = new ScrollWidget;
  lay->addWidget(scroll, 1);
  // Both columns sit in one widget so that they scroll together. The left one takes the spare
  // width, the statistics keep their fixed 320.
  auto* lower = new QWidget;
  scroll->add(lower);
  auto* cols = new QHBoxLayout(lower);
  cols->setContentsMargins(0, 0, 0, 0);
  cols->setSpacing(14);
  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  cols->addLayout(left, 1);
  left->addWidget(build_progress());
  left->addWidget(build_skills());
  left->addStretch();
  QWidget* stats = build_stats();
  stats->setFixedWidth(320);
  cols->addWidget(stats, 0, Qt::AlignTop);
}

// ---------------------------------------------------------------- scene

QWidget* DashboardTab::build_scene() {
  // The picture and a later video share the single grid cell at 0, 0 and so lie on top of each
  // other; showing one and hiding the other switches the scene without moving the layout.
  auto* frame = new QWidget;
  frame->setObjectName("dash_scene");
  frame->setFixedSize(SCENE_W, SCENE_H);
  frame->setAutoFillBackground(true);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, QColor(week_page_shades().SCENE_BG));
  frame->setPalette(pal);
  auto* stack = new QGridLayout(frame);
  stack->setContentsMargins(0, 0, 0, 0);
  picture_ = new QLabel;
  picture_->setObjectName("dash_scene_picture");
  picture_->setFixedSize(SCENE_W, SCENE_H);
  stack->addWidget(picture_, 0, 0);

  scene_ = choose_dashboard_scene(ctx.player, assets_dir());
  using K = DashboardScene::Kind;
  switch (scene_.kind) {
    case K::VenueVideo: {
      // The painted club stands in until the video's first frames; the player and its
      // output are made with the delayed start, so building the page stays cheap.
      scene_grid_ = stack;
      // The grid is stored before this and the placeholder flag is set here, both ahead of
      // play_video: start_video gives up without the grid, and the video is revealed just when the
      // flag is set.
      show_picture(venue_placeholder_pixmap(scene_.index), true);
      play_video(qs(scene_.path));
      break;
    }
    case K::VenuePicture:
    case K::StudioPicture: {
      // A picture that cannot be loaded gives a null pixmap; the painted club or studio then takes
      // its place, so the frame is not left empty.
      const QPixmap pm = scene_picture(qs(scene_.path));
      if (!pm.isNull())
        show_picture(pm, false);
      else if (scene_.kind == K::VenuePicture)
        show_venue_placeholder();
      else
        show_picture(studio_placeholder_pixmap(scene_.index), true);
      break;
    }
    case K::VenuePainted:
      show_venue_placeholder();
      break;
    case K::StudioPainted:
      show_picture(studio_placeholder_pixmap(scene_.index), true);
      break;
  }
  return frame;
}

// Puts a still picture in front, whatever was there before. The null tests are needed because
// build calls this before any player or video widget exists. `placeholder` records whether a video
// may replace the picture later.
void DashboardTab::show_picture(const QPixmap& pixmap, bool placeholder) {
  if (player_) player_->stop();
  if (video_) video_->hide();
  picture_->setPixmap(pixmap);
  picture_->show();
  showing_placeholder_ = placeholder;
}

void DashboardTab::show_venue_placeholder() {
  // Stages above 4 share the picture of stage 4: stage 6 gives min(6, 4) = 4.
  show_picture(venue_placeholder_pixmap(std::min(ctx.player.stage, 4)), true);
}

void DashboardTab::play_video(const QString& path) {
  // The name and size check prints a warning at most; the video is still scheduled.
  const QFileInfo info(path);
  if (const auto warning = venue_video_warning(ss(info.fileName()), info.size()))
    std::printf("%s\n", warning->c_str());
  video_path_ = path;
  // The page shows at once; the video starts a moment later.
  QTimer::singleShot(ui_ms(150), this, [this] { start_video(); });
}

void DashboardTab::start_video() {
  // Does nothing once a player exists, so a second call cannot make a second one, and nothing for
  // scenes that stored no grid.
  if (player_ || !scene_grid_) return;
  video_ = new QVideoWidget;
  video_->setObjectName("dash_scene_video");
  video_->setFixedSize(SCENE_W, SCENE_H);
  video_->setAspectRatioMode(Qt::KeepAspectRatio);
  // Hidden before it joins the grid, so the placeholder stays in view while the file loads.
  video_->hide();
  scene_grid_->addWidget(video_, 0, 0);
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  audio_->setVolume(0.0f);  // the scene is always silent
  player_->setAudioOutput(audio_);
  player_->setVideoOutput(video_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // Loops the scene by going back to the start and playing again when the end is reached.
    if (status == QMediaPlayer::EndOfMedia) {
      player_->setPosition(0);
      player_->play();
    } else if (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia) {
      // Loaded and buffered can both be reported, and buffered more than once. The flag is cleared
      // with the first swap, so later reports change nothing.
      if (video_ && video_->isHidden() && showing_placeholder_) {
        video_->show();
        picture_->hide();
        showing_placeholder_ = false;
      }
    }
  });
  // On failure the painted club returns; show_picture also stops the player and hides the video
  // widget.
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
    std::printf("[VIDEO] Fehler beim Laden: %s\n", message.toUtf8().constData());
    std::fflush(stdout);
    show_venue_placeholder();
  });
  // The source is set after both signals are connected, so that an early status or error is not
  // missed.
  player_->setSource(QUrl::fromLocalFile(video_path_));
  player_->play();
}

// ---------------------------------------------------------------- key figures

QWidget* DashboardTab::build_figures() {
  // The stage name and date line are labels of their own; the figures and fan shares are painted
  // lists, each placed in the layout before its rows are added.
  const Player& p = ctx.player;
  const GameState& gs = ctx.gs;
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(4);
  const StageRow& stage = p.get_stage_data();
  auto* name = make_label(qs(stage.name), qs(stage.color), 16, true, false);
  name->setObjectName("dash_stage_name");
  lay->addWidget(name);
  const auto season = gs.get_season_modifier();
  lay->addWidget(make_label(tq("topbar_week_season", {{"year", gs.current_year()},
                                                      {"week", gs.current_week_in_year()},
                                                      {"season", season.second},
                                                      {"icon", std::string(season_icon(gs.current_week_in_year()))}}),
                            colors().GRAY2, 11, false, false));
  const Palette& c = colors();
  // Icon, label and value rows, painted as one widget.
  auto* figures = new PairList(sc(12), 4);
  figures->setObjectName("dash_figures");
  lay->addWidget(figures);
  // One row: icon and translated label in grey on the left, the finished value in its own colour
  // on the right.
  const auto figure = [&](const char* icon, const char* key, const QString& value, const QString& color) {
    figures->add_row(QString::fromUtf8(icon) + " " + tq(key), c.GRAY3, value, color);
  };
  figure("💶", "dash_money", qs(fmt_money(p.money)), c.YELLOW);
  figure("👥", "dash_fans", qs(fmt_fans(p.total_fans())), c.ORANGE);
  figure("⭐", "dash_rep", QString::number(whole(p.reputation)) + "/100", c.CYAN);
  figure("🎧", "dash_gigs", QString::number(p.gigs_played), c.GREEN);
  figure("🎵", "dash_tracks", QString::number(p.tracks.size()), c.PURPLE);

  const FanSegmentShares share = fan_segment_shares(p);
  // Label key, fan count, share and colour for each segment. The row gets the share as its part
  // and the count as its text, so both must belong to the same segment.
  const std::tuple<const char*, int64_t, double, QString> segs[] = {
      {"fanbase_hardcore_label", p.fans_hardcore(), share.hardcore, c.RED},
      {"fanbase_regular_label", p.fans_regular(), share.regular, c.YELLOW},
      {"fanbase_casual_label", p.fans_casual(), share.casual, c.CYAN},
  };
  auto* shares = new ShareRows(sc(10), sc(110), 6, 4);
  shares->setObjectName("dash_fan_shares");
  lay->addWidget(shares);
  for (const auto& [key, fans, part, color] : segs) shares->add_row(tq(key), color, part, qs(fmt_fans(fans)));
  lay->addStretch();
  return w;
}

// ---------------------------------------------------------------- career progress

QWidget* DashboardTab::build_progress() {
  const Player& p = ctx.player;
  // `last` guards the lookup of the next stage: at the top stage there is no entry at stage + 1,
  // and the route text and the early return below both avoid it.
  const StageProgress sp = stage_progress(p);
  const auto& stages = STAGES();
  const StageRow& cur = stages[sp.stage];
  auto* box = make_card(colors().BORDER, colors().PANEL);
  box->setObjectName("dash_progress");
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(10, 8, 10, 8);
  lay->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->addWidget(make_label(heading_text("profil_career_progress"), colors().GRAY2, 12, true, false));
  head->addStretch();
  const QString route = sp.last ? tq("max_stage_short") : qs(cur.name) + "  →  " + qs(stages[sp.stage + 1].name);
  head->addWidget(make_label(route, qs(cur.color), 12, true, false));
  lay->addLayout(head);
  // At the top stage nothing is left to reach, so the card ends with one line and has no progress
  // rows.
  if (sp.last) {
    lay->addWidget(make_label(tq("max_stage_reached"), colors().YELLOW, 12, false, true));
    return box;
  }
  // Adds one requirement as label, bar, percentage and remainder. A progress of 1.0 or more turns
  // bar and percentage green, while `ready()` decides separately whether the last text says ready
  // or what is missing. `fans` picks the wording and groups the digits of large numbers.
  auto add_row = [&](const char* label_key, const StageRowProgress& r, const QString& color, bool fans) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* l = make_label(tq(label_key), colors().GRAY3, 11, false, false);
    l->setFixedWidth(sc(90));
    row->addWidget(l);
    const bool full = r.progress >= 1.0;
    const QString col = full ? colors().GREEN : color;
    row->addWidget(new RatioBar(r.progress, QColor(col), 8), 1);
    auto* pct = make_label(QString::number(percent(r.progress)) + "%", col, 11, true, false);
    pct->setFixedWidth(sc(44));
    row->addWidget(pct);
    if (r.ready()) {
      row->addWidget(make_label(tq("stage_ready"), colors().GREEN, 11, true, false));
    } else if (fans) {
      row->addWidget(
          make_label(tq("fans_missing", {{"n", group_digits(whole(r.missing))}}), colors().GRAY3, 11, false, false));
    } else {
      row->addWidget(make_label(tq("rep_missing", {{"n", static_cast<long long>(whole(r.missing))}}), colors().GRAY3,
                                11, false, false));
    }
    lay->addLayout(row);
  };
  add_row("dash_fans", sp.fans, colors().ORANGE, true);
  add_row("dash_rep", sp.rep, colors().CYAN, false);
  // Appears when both requirements are met together; one row that is ready does not bring it up.
  if (sp.both_ready()) lay->addWidget(make_label(tq("stage_up_ready"), colors().GREEN, 12, true, false));
  return box;
}

// ---------------------------------------------------------------- skills and burnout

QWidget* DashboardTab::build_skills() {
  const Player& p = ctx.player;
  const Palette& c = colors();
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(3);
  lay->addWidget(make_label(tq("dash_skills_header"), c.GRAY2, 12, true, false));
  lay->addWidget(new SkillBar(tq("skill_djing"), p.skill_djing, c.CYAN));
  lay->addWidget(new SkillBar(tq("skill_production"), p.skill_production, c.PURPLE));
  lay->addWidget(new SkillBar(tq("skill_networking"), p.skill_networking, c.YELLOW));
  lay->addWidget(new SkillBar(tq("skill_social"), p.skill_social, c.PINK));
  lay->addWidget(new SkillBar(tq("skill_business"), p.skill_business, c.GREEN));
  // An active burnout replaces the risk row: the box gives the weeks left and advice, and the
  // percentage is not shown.
  if (p.is_burned_out) {
    auto* box = make_card(c.RED, week_page_shades().BURNOUT_BOX_BG);
    box->setObjectName("dash_burnout_box");
    // The selector names this box because QLabel is a QFrame too: a plain QFrame rule would also
    // draw the border around the labels inside.
    box->setStyleSheet(QString("QFrame#dash_burnout_box { border: 2px solid %1; background-color: %2; }")
                           .arg(c.RED, week_page_shades().BURNOUT_BOX_BG));
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(10, 6, 10, 6);
    // Shows at least one week, so a counter already at 0 still reads 1 while the burnout is
    // active.
    bl->addWidget(make_label(tq("burnout_active", {{"weeks", std::max(1, p.burnout_weeks_left)}}), c.RED, 12, true));
    bl->addWidget(make_label(tq("burnout_advice"), c.YELLOW, 11));
    lay->addWidget(box);
  } else {
    const QString col = tone(burnout_risk_color(p.burnout_risk));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* l = make_label(tq("burnout_label"), col, 12, false, false);
    l->setFixedWidth(115);
    row->addWidget(l);
    // The bar takes a fraction and the label the percentage: a risk of 35 fills 0.35 of the bar
    // and reads \"35%\".
    row->addWidget(new RatioBar(p.burnout_risk / 100.0, QColor(col), 12), 1);
    auto* v = make_label(QString::number(p.burnout_risk) + "%", col, 12, true, false);
    v->setObjectName("dash_burnout_value");
    v->setFixedWidth(40);
    row->addWidget(v);
    lay->addLayout(row);
  }
  return w;
}

// ---------------------------------------------------------------- statistics column

QWidget* DashboardTab::build_stats() {
  // The column is filled from top to bottom: fixed figures and rivals in one list, then the trend
  // line, then a closing list for virality and gear wear that exists just when it has rows.
  const Player& p = ctx.player;
  const GameState& gs = ctx.gs;
  const Palette& c = colors();
  auto* box = make_card(c.BORDER, c.PANEL);
  box->setObjectName("dash_stats");
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(10, 8, 10, 8);
  lay->setSpacing(4);
  lay->addWidget(make_label(tq("dash_stats_header"), c.GRAY2, 12, true, false));
  // The figure lines, the rivals and the virality: one painted list.
  auto* lines = new PairList(sc(11), 4);
  lines->setObjectName("dash_stat_lines");
  lay->addWidget(lines);
  lines->add_row(tq("dash_earned", {{"amount", fmt_money(p.total_earned)}}), c.YELLOW);
  lines->add_row(tq("dash_streams", {{"n", group_digits(total_streams(p))}}), c.CYAN);
  lines->add_row(tq("dash_library", {{"n", static_cast<unsigned long>(p.music_library.size())}}), c.GRAY3);
  const double debt = get_total_debt(p);
  // Any debt above zero is red; no debt is green.
  lines->add_row(tq("dash_debt", {{"amount", fmt_money(debt)}}), debt > 0 ? c.RED : c.GREEN);

  const std::vector<const Player*> rivals = shown_rivals(gs);
  // The heading goes in together with the rivals, so an empty list leaves no heading behind.
  if (!rivals.empty()) {
    lines->add_row({PairList::part(tq("dash_rivals_header"), c.GRAY2, true), {}});
    for (const Player* rival : rivals) {
      const Player& r = *rival;
      const StageRow& st = r.get_stage_data();
      // Names are cut to 12 and stage names to 10 so that name, fans and stage share one line of
      // the narrow column.
      lines->add_row({PairList::part(qs(utf8_left(r.name, 12)), qs(r.color), true),
                      {PairList::part(qs(fmt_fans(r.total_fans())), c.ORANGE),
                       PairList::part(qs(utf8_left(st.name, 10)), qs(st.color))}});
    }
  }
  // Free texts wrap only when they may not fit the column.
  const auto line_label = [&](const QString& text, const QString& color, bool bold) {
    // A text of 40 characters stays on one line, one of 41 may wrap.
    auto* l = make_label(text, color, 11, bold, text.size() > 40);
    lay->addWidget(l);
    return l;
  };
  // The market can be null; the trend line is then left out.
  if (gs.market) {
    const auto [genre, pop] = gs.market->get_trending_genre();
    line_label("📈 " + tq("dash_trend_label") + " " + qs(genre) + " (" + QString::number(percent(pop)) + "%)", c.ORANGE,
               true);
  }
  // Has no parent yet: it joins the layout at the end if it got rows, and must be deleted by hand
  // if not.
  auto* tail = new PairList(sc(11), 4);
  // Without a chance to show, a plain grey line goes straight into the layout and so stands above
  // the tail. With one, the fraction becomes a percentage with one decimal: 0.125 reads 12.5.
  if (const auto v = virality_chance(p)) {
    tail->add_row({PairList::part(tq("dash_virality_head"), c.GRAY2),
                   {PairList::part(tq("dash_virality_per_week", {{"pct", fixed(*v * 100.0, 1)}}),
                                   tone(virality_color(*v)), true)}});
  } else {
    line_label(tq("dash_virality_label"), c.GRAY, false);
  }
  const double wear = dj_gear_wear(p);
  if (shows_gear_wear(wear)) tail->add_row(tq("dash_wear_value", {{"pct", percent(wear)}}), tone(wear_color(wear)));
  // An empty list would still take up a row and its spacing in the column, so it is dropped.
  // Otherwise addWidget hands it to the box, which then owns it.
  if (tail->rows().empty()) {
    delete tail;
  } else {
    tail->setObjectName("dash_stat_tail");
    lay->addWidget(tail);
  }
  return box;
}

}  // namespace mv
