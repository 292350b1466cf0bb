// When the fallback music program plays on, pauses and gives up, from how its songs went.
#include <chrono>
#include <string>
#include <vector>

#include "music_child/play_rule.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;
namespace rule = mv::music_child;

// What next_step is told about one finished song: whether the player could be started at all, and
// how long it then ran.
struct Song {
  bool started;
  std::chrono::milliseconds ran;
};

// last_pause is zero both after a song that played and when the program gives up, so only a
// failure that leaves another try waits kPauseAfterFailure.
struct Case {
  const char* what;
  std::vector<Song> songs;
  std::chrono::milliseconds last_pause;  // after the last song
  bool gives_up;                         // at the last song, and not before
};

// A failed start or a run under 5000 ms counts as a failure, and the third in a row gives up. In
// 1s, 1s, 40s, 1s, 1s the 40s song clears the count, so the streak ends at two; one more 1s song
// makes it three.
TEST(MusicChildRule, APlayerThatEndsEverySongAtOnceIsGivenUpAfterAFewSongs) {
  const Case cases[] = {
      {"songs that play", {{true, 40s}, {true, 40s}, {true, 40s}, {true, 40s}}, 0ms, false},
      // ffplay without a sound device: "audio open failed" after about a second.
      {"about a second each", {{true, 1100ms}, {true, 1100ms}}, rule::kPauseAfterFailure, false},
      {"about a second each, thrice", {{true, 1100ms}, {true, 1050ms}, {true, 1200ms}}, 0ms, true},
      {"a quarter second each, thrice", {{true, 250ms}, {true, 250ms}, {true, 250ms}}, 0ms, true},
      {"just under the shortest play", {{true, 4999ms}, {true, 4999ms}, {true, 4999ms}}, 0ms, true},
      {"the shortest play counts as played", {{true, 4999ms}, {true, 4999ms}, {true, 5000ms}}, 0ms, false},
      {"a player that cannot be started", {{false, 0ms}, {false, 0ms}, {false, 0ms}}, 0ms, true},
      {"a broken song between good ones",
       {{true, 40s}, {true, 300ms}, {true, 40s}, {true, 300ms}},
       rule::kPauseAfterFailure,
       false},
      {"a played song starts the count again",
       {{true, 1s}, {true, 1s}, {true, 40s}, {true, 1s}, {true, 1s}},
       rule::kPauseAfterFailure,
       false},
      {"then a third in a row", {{true, 1s}, {true, 1s}, {true, 40s}, {true, 1s}, {true, 1s}, {true, 1s}}, 0ms, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new streak, because the failure count is carried in it from one song to
    // the next.
    rule::PlayStreak streak;
    rule::NextStep next;
    for (size_t i = 0; i < c.songs.size(); ++i) {
      // After the loop, next still holds the answer to the last song, which the two checks below
      // read.
      next = rule::next_step(streak, {c.songs[i].started, c.songs[i].ran});
      if (i + 1 < c.songs.size()) {
        ASSERT_FALSE(next.give_up) << "gave up at song " << i + 1;
      }
    }
    EXPECT_EQ(next.give_up, c.gives_up);
    EXPECT_EQ(next.pause, c.last_pause);
  }
}

}  // namespace
