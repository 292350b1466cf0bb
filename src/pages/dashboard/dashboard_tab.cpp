#include "pages/dashboard/dashboard_tab.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoSink>
#include <algorithm>
#include <set>
#include <tuple>

#include "base/console.h"
#include "base/format.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/player.h"
#include "pages/dashboard/dashboard_look.h"
#include "pages/dashboard/scene_art.h"
#include "pages/dashboard/scene_video.h"
#include "services/audio_backend.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/music/market.h"
#include "systems/value_tones.h"
#include "systems/week/week_end.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/scroll_widget.h"
#include "ui/ui_timing.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

namespace {

// The scene video's player of the dashboard that went last, paused and kept under its
// window, with its video sink, for the next dashboard of that window. Stopping a
// playing video (or destroying its player) waits about 300 ms for the media framework,
// which waits in turn for this very thread; the dashboard is rebuilt at every week end
// and every page switch, so the player is kept and handed on instead.
struct ParkedVideo {
  QPointer<QWidget> window;
  QString path;
  QPointer<QMediaPlayer> player;
};

ParkedVideo& parked_video() {
  static ParkedVideo parked;
  return parked;
}

}  // namespace

DashboardTab::DashboardTab(const PageContext& ctx) : PageBase(ctx) {}

DashboardTab::~DashboardTab() {
  if (!player_) return;
  if (park_video()) return;
  // A page of its own (no window to keep the video in) or a video that failed.
  player_->stop();
  player_->setVideoSink(nullptr);
}

void DashboardTab::hideEvent(QHideEvent* event) {
  // The window hides the page it replaces before it builds the next one's video.
  if (isHidden()) park_video();
  PageBase::hideEvent(event);
}

bool DashboardTab::park_video() {
  QWidget* win = window();
  if (!player_ || !video_ || win == this || player_->error() != QMediaPlayer::NoError) return false;
  player_->pause();
  disconnect(player_, nullptr, this, nullptr);
  // The page's video area goes with the page; the player and its sink wait.
  video_->follow(nullptr);
  video_->hide();
  player_->setParent(win);
  ParkedVideo& parked = parked_video();
  // A video of another scene waited: it goes (the venue changed, which is rare).
  if (parked.player && parked.player != player_) parked.player->deleteLater();
  parked = {win, video_path_, player_};
  player_ = nullptr;
  video_ = nullptr;
  if (picture_) picture_->show();
  return true;
}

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
  if (const std::optional<DashboardAway> away = dashboard_away(ctx.gs, ctx.player)) lay->addWidget(build_away(*away));

  auto* scroll = new ScrollWidget;
  lay->addWidget(scroll, 1);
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

// ---------------------------------------------------------------- away from home

QWidget* DashboardTab::build_away(const DashboardAway& away) {
  // Where the week is planned, the player sees what staying away costs and the way back.
  auto* box = kit::card();
  box->setObjectName("dash_away");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(10);
  auto* what = kit::text("🏨  " + qs(away.text), TextStyle::Label, away.tone, Wrap::Yes);
  what->setObjectName("dash_away_text");
  row->addWidget(what, 1);
  switch (away.beside) {
    case DashboardAway::Beside::JourneyPlanned:
      row->addWidget(kit::text(qs(away.beside_text), TextStyle::Small, Tone::Gray3));
      break;
    case DashboardAway::Beside::GoHome: {
      auto* home = kit::button(kit::ButtonKind::Primary, qs(away.beside_text), [this] {
        guarded([&] {
          const ActionResult r = travel_home(ctx.gs, ctx.player);
          ctx.shell.message(r);
          if (r.ok) ctx.shell.refresh_page();
        });
      });
      home->setObjectName("dash_travel_home");
      row->addWidget(home);
      break;
    }
    case DashboardAway::Beside::Reason:
      row->addWidget(kit::text(qs(away.beside_text), TextStyle::Small, Tone::Red, Wrap::Yes));
      break;
  }
  return box;
}

// ---------------------------------------------------------------- scene

QWidget* DashboardTab::build_scene() {
  auto* frame = new QWidget;
  frame->setObjectName("dash_scene");
  frame->setFixedSize(SCENE_W, SCENE_H);
  frame->setAutoFillBackground(true);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, QColor(dashboard_shades().SCENE_BG));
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
      show_picture(venue_placeholder_pixmap(scene_.index), true);
      play_video(qs(scene_.path));
      break;
    }
    case K::VenuePicture:
    case K::StudioPicture: {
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

void DashboardTab::show_picture(const QPixmap& pixmap, bool placeholder) {
  if (player_) player_->stop();
  if (video_) video_->hide();
  picture_->setPixmap(pixmap);
  picture_->show();
  showing_placeholder_ = placeholder;
}

void DashboardTab::show_venue_placeholder() {
  show_picture(venue_placeholder_pixmap(std::min(ctx.player.stage, 4)), true);
}

void DashboardTab::play_video(const QString& path) {
  const QFileInfo info(path);
  // Said once per video and run: the dashboard plays it again on every visit.
  static std::set<std::string> warned;
  if (const auto warning = venue_video_warning(ss(info.fileName()), info.size());
      warning && warned.insert(ss(path)).second)
    console_line(log_pages(), *warning);
  video_path_ = path;
  // The video the last dashboard left goes on at once; a new one starts a moment after
  // the page shows.
  if (adopt_parked_video()) return;
  QTimer::singleShot(ui_ms(150), this, [this] { start_video(); });
}

bool DashboardTab::adopt_parked_video() {
  ParkedVideo& parked = parked_video();
  if (!parked.player || parked.path != video_path_ || parked.window != window() || window() == this) return false;
  player_ = parked.player;
  parked = {};
  player_->setParent(this);
  add_video_view();
  video_->follow(player_->videoSink());
  watch_player();
  const QMediaPlayer::MediaStatus status = player_->mediaStatus();
  if (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia ||
      status == QMediaPlayer::BufferingMedia) {
    video_->show();
    picture_->hide();
    showing_placeholder_ = false;
  }
  player_->play();
  return true;
}

void DashboardTab::start_video() {
  if (player_ || !scene_grid_) return;
  // The back end's first start of the run takes seconds on a busy machine: it runs in
  // its warm-up process, and the painted club stays until that has ended.
  if (!media_backend_ready()) {
    when_media_backend_ready(this, [this] { start_video(); });
    return;
  }
  // Without a media back end Qt aborts on the first media player: the picture stays.
  if (!media_backend_available()) return;
  if (adopt_parked_video()) return;
  add_video_view();
  player_ = new QMediaPlayer(this);
  // The scene is always silent, so the player gets no audio output: opening one asks
  // the sound system for its devices and opens one, which waits on the sound server
  // for a tenth of a second and more.
  player_->setVideoSink(new QVideoSink(player_));
  video_->follow(player_->videoSink());
  watch_player();
  player_->setSource(QUrl::fromLocalFile(video_path_));
  player_->play();
}

void DashboardTab::add_video_view() {
  video_ = new SceneVideoView(QColor(dashboard_shades().SCENE_BG));
  video_->setObjectName("dash_scene_video");
  video_->setFixedSize(SCENE_W, SCENE_H);
  video_->hide();
  scene_grid_->addWidget(video_, 0, 0);
}

void DashboardTab::watch_player() {
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) {
      player_->setPosition(0);
      player_->play();
    } else if (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia) {
      if (video_ && video_->isHidden() && showing_placeholder_) {
        video_->show();
        picture_->hide();
        showing_placeholder_ = false;
      }
    }
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
    console_line(log_pages(), "[VIDEO] Fehler beim Laden: " + message.toStdString());
    show_venue_placeholder();
  });
}

// ---------------------------------------------------------------- key figures

QWidget* DashboardTab::build_figures() {
  const Player& p = ctx.player;
  const GameState& gs = ctx.gs;
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(4);
  const StageRow& stage = p.get_stage_data();
  auto* name = kit::text(qs(stage.name), TextStyle::Title, QColor(qs(stage.color)));
  name->setObjectName("dash_stage_name");
  lay->addWidget(name);
  const auto season = gs.get_season_modifier();
  lay->addWidget(kit::text(tq("topbar_week_season", {{"year", gs.current_year()},
                                                     {"week", gs.current_week_in_year()},
                                                     {"season", season.second},
                                                     {"icon", std::string(season_icon(gs.current_week_in_year()))}}),
                           TextStyle::Small, Tone::Gray2));
  // Icon, label and value rows, painted as one widget.
  auto* figures = new PairList(sc(12), 4);
  figures->setObjectName("dash_figures");
  lay->addWidget(figures);
  const auto figure = [&](const char* icon, const char* key, const QString& value, Tone tone) {
    figures->add_row(QString::fromUtf8(icon) + " " + tq(key), Tone::Gray3, value, tone);
  };
  figure("💶", "dash_money", qs(fmt_money(p.money)), Tone::Yellow);
  figure("👥", "dash_fans", qs(fmt_fans(p.total_fans())), Tone::Orange);
  figure("⭐", "dash_rep", qs(fmt_reputation(p.reputation)) + "/100", Tone::Cyan);
  figure("🎧", "dash_gigs", QString::number(p.gigs_played), Tone::Green);
  figure("🎵", "dash_tracks", QString::number(p.tracks.size()), Tone::Purple);

  const FanSegmentShares share = fan_segment_shares(p);
  const FanSegments counts = shown_fan_segments(p);
  const std::tuple<const char*, int64_t, double, Tone> segs[] = {
      {"fanbase_hardcore_label", counts.hardcore, share.hardcore, Tone::Red},
      {"fanbase_regular_label", counts.regular, share.regular, Tone::Yellow},
      {"fanbase_casual_label", counts.casual, share.casual, Tone::Cyan},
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
  const StageProgress sp = stage_progress(p);
  const auto& stages = STAGES();
  const StageRow& cur = stages[sp.stage];
  auto* box = kit::card();
  box->setObjectName("dash_progress");
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(10, 8, 10, 8);
  lay->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text(tq("profil_career_progress"), TextStyle::Label, Tone::Gray2));
  head->addStretch();
  const QString route = sp.last ? tq("max_stage_short") : qs(cur.name) + "  →  " + qs(stages[sp.stage + 1].name);
  head->addWidget(kit::text(route, TextStyle::Label, QColor(qs(cur.color))));
  lay->addLayout(head);
  if (sp.last) {
    lay->addWidget(kit::text(tq("max_stage_reached"), TextStyle::Body, Tone::Yellow, Wrap::Yes));
    return box;
  }
  auto add_row = [&](const char* label_key, const StageRowProgress& r, Tone tone, bool fans) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* l = kit::text(tq(label_key), TextStyle::Small, Tone::Gray3);
    l->setFixedWidth(sc(90));
    row->addWidget(l);
    const Tone col = r.progress >= 1.0 ? Tone::Green : tone;
    row->addWidget(new RatioBar(r.progress, col, 8), 1);
    auto* pct = kit::text(qs(fmt_percent(r.progress)), TextStyle::SmallValue, col);
    pct->setFixedWidth(sc(44));
    row->addWidget(pct);
    if (r.ready()) {
      row->addWidget(kit::text(tq("stage_ready"), TextStyle::SmallValue, Tone::Green));
    } else if (fans) {
      row->addWidget(
          kit::text(tq("fans_missing", {{"n", fmt_count(whole(r.missing))}}), TextStyle::Small, Tone::Gray3));
    } else {
      row->addWidget(kit::text(tq("rep_missing", {{"n", static_cast<long long>(whole(r.missing))}}), TextStyle::Small,
                               Tone::Gray3));
    }
    lay->addLayout(row);
  };
  add_row("dash_fans", sp.fans, Tone::Orange, true);
  add_row("dash_rep", sp.rep, Tone::Cyan, false);
  if (sp.both_ready()) lay->addWidget(kit::text(tq("stage_up_ready"), TextStyle::Label, Tone::Green));
  return box;
}

// ---------------------------------------------------------------- skills and burnout

QWidget* DashboardTab::build_skills() {
  const Player& p = ctx.player;
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(3);
  lay->addWidget(kit::text(tq("dash_skills_header"), TextStyle::Label, Tone::Gray2));
  // Each skill as every page shows it; the bar fills to the same whole number.
  for (const ShownSkill& s : shown_skills(p)) lay->addWidget(new SkillBar(tq(s.key), s.points, s.tone));
  if (p.is_burned_out) {
    // Its red frame and dark red ground come from the page's rules.
    auto* box = kit::card();
    box->setObjectName("dash_burnout_box");
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(10, 6, 10, 6);
    bl->addWidget(kit::text(tq("burnout_active", {{"weeks", std::max(1, p.burnout_weeks_left)}}), TextStyle::Label,
                            Tone::Red, Wrap::Yes));
    bl->addWidget(kit::text(tq("burnout_advice"), TextStyle::Small, Tone::Yellow, Wrap::Yes));
    lay->addWidget(box);
  } else {
    const Tone col = burnout_tone(p.burnout_risk);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* l = kit::text(tq("burnout_label"), TextStyle::Body, col);
    l->setFixedWidth(sc(SkillBar::kLabelWidth));  // in line with the skill bars above
    row->addWidget(l);
    row->addWidget(new RatioBar(p.burnout_risk / 100.0, col, 12), 1);
    auto* v = kit::text(qs(fmt_percent(p.burnout_risk / 100.0)), TextStyle::Value, col);
    v->setObjectName("dash_burnout_value");
    v->setFixedWidth(sc(40));
    row->addWidget(v);
    lay->addLayout(row);
  }
  return w;
}

// ---------------------------------------------------------------- statistics column

QWidget* DashboardTab::build_stats() {
  const Player& p = ctx.player;
  const GameState& gs = ctx.gs;
  auto* box = kit::card();
  box->setObjectName("dash_stats");
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(10, 8, 10, 8);
  lay->setSpacing(4);
  lay->addWidget(kit::text(tq("dash_stats_header"), TextStyle::Label, Tone::Gray2));
  // The figure lines, the rivals and the virality: one painted list.
  auto* lines = new PairList(sc(11), 4);
  lines->setObjectName("dash_stat_lines");
  lay->addWidget(lines);
  lines->add_row(tq("dash_earned", {{"amount", fmt_money(p.total_earned)}}), Tone::Yellow);
  lines->add_row(tq("dash_streams", {{"n", fmt_count(total_streams(p))}}), Tone::Cyan);
  lines->add_row(tq("dash_library", {{"n", static_cast<unsigned long>(p.music_library.size())}}), Tone::Gray3);
  const double debt = get_total_debt(p);
  lines->add_row(tq("dash_debt", {{"amount", fmt_money(debt)}}), debt > 0 ? Tone::Red : Tone::Green);

  const std::vector<const Player*> rivals = shown_rivals(gs);
  if (!rivals.empty()) {
    lines->add_row({PairList::part(tq("dash_rivals_header"), Tone::Gray2, true), {}});
    for (const Player* rival : rivals) {
      const Player& r = *rival;
      const StageRow& st = r.get_stage_data();
      lines->add_row({PairList::part(qs(rival_list_name(r.name)), QColor(qs(r.color)), true),
                      {PairList::part(qs(fmt_fans(r.total_fans())), Tone::Orange),
                       PairList::part(qs(st.name), QColor(qs(st.color)))}});
    }
  }
  // Free texts wrap only when they may not fit the column.
  const auto line_label = [&](const QString& text, TextStyle style, Tone tone) {
    auto* l = kit::text(text, style, tone, text.size() > 40 ? Wrap::Yes : Wrap::No);
    lay->addWidget(l);
    return l;
  };
  if (gs.market) {
    const auto [genre, pop] = gs.market->get_trending_genre();
    line_label("📈 " + tq("dash_trend_label") + " " + qs(genre) + " (" + qs(fmt_percent(pop)) + ")",
               TextStyle::SmallValue, Tone::Orange);
  }
  auto* tail = new PairList(sc(11), 4);
  if (const auto v = virality_chance(p)) {
    tail->add_row(
        {PairList::part(tq("dash_virality_head"), Tone::Gray2),
         {PairList::part(tq("dash_virality_per_week", {{"pct", fmt_decimal(*v * 100.0, 1)}}), chance_tone(*v), true)}});
  } else {
    line_label(tq("dash_virality_label"), TextStyle::Small, Tone::Gray);
  }
  const double wear = dj_gear_wear(p);
  if (shows_gear_wear(wear)) tail->add_row(tq("dash_wear_value", {{"pct", percent(wear)}}), wear_tone(wear));
  if (tail->rows().empty()) {
    delete tail;
  } else {
    tail->setObjectName("dash_stat_tail");
    lay->addWidget(tail);
  }
  return box;
}

}  // namespace mv
