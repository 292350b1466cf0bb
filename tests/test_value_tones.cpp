// The tones values are shown in, and the tone names at the palette's edge.
#include <gtest/gtest.h>

#include "base/tone.h"
#include "systems/action_result.h"
#include "systems/value_tones.h"

using namespace mv;

// Pins down the limits at which a value changes its tone, the text names of the tones, and the
// tone an action result carries. The scales are tried just at and beside their limits, since a
// shifted comparison would show only there. Names must lead back to the same tone, and a result's
// tone follows its success unless it is set explicitly.
TEST(ValueTones, ThresholdsOfEachValue) {
  struct Case {
    const char* what;
    Tone (*tone)(double);
    double value;
    Tone expected;
  };
  // Whether a limit belongs to the better tone differs by scale: quality 0.7 is still yellow and
  // needs 0.71 for green, while a set score of 0.7 is green already.
  const Case cases[] = {
      {"quality", &quality_tone, 0.71, Tone::Green},  {"quality", &quality_tone, 0.7, Tone::Yellow},
      {"quality", &quality_tone, 0.41, Tone::Yellow}, {"quality", &quality_tone, 0.4, Tone::Red},
      {"hype", &hype_tone, 0.29, Tone::Red},          {"hype", &hype_tone, 0.8, Tone::Green},
      {"score", &set_score_tone, 0.7, Tone::Green},   {"score", &set_score_tone, 0.69, Tone::Yellow},
      {"score", &set_score_tone, 0.5, Tone::Yellow},  {"score", &set_score_tone, 0.49, Tone::Red},
      {"wear", &wear_tone, 0.71, Tone::Red},          {"wear", &wear_tone, 0.7, Tone::Yellow},
      {"wear", &wear_tone, 0.4, Tone::Gray2},         {"chance", &chance_tone, 0.16, Tone::Green},
      {"chance", &chance_tone, 0.15, Tone::Yellow},   {"chance", &chance_tone, 0.08, Tone::Gray2},
      {"burnout", &burnout_tone, 61, Tone::Red},      {"burnout", &burnout_tone, 60, Tone::Yellow},
      {"burnout", &burnout_tone, 30, Tone::Green},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tone(c.value), c.expected) << c.what << " " << c.value;
  const std::pair<int, Tone> weeks[] = {{0, Tone::Red}, {1, Tone::Red}, {2, Tone::Yellow}, {3, Tone::Gray3}};
  for (const auto& [left, tone] : weeks) EXPECT_EQ(offer_weeks_tone(left), tone) << left;
}

TEST(ValueTones, NamesRoundTripAndUnknownNamesAreNoTone) {
  for (Tone t : {Tone::Green, Tone::Cyan, Tone::Yellow, Tone::Red, Tone::Orange, Tone::White, Tone::Gray, Tone::Gray2,
                 Tone::Gray3, Tone::Purple, Tone::Pink})
    EXPECT_EQ(tone_from_name(tone_name(t)), t) << tone_name(t);
  EXPECT_EQ(tone_name(Tone::Gray2), std::string("GRAY2"));
  // The match is exact, so even "green" in lower case gives no value.
  for (const char* name : {"", "green", "BORDER", "#3CDC64"}) EXPECT_FALSE(tone_from_name(name).has_value()) << name;
}

TEST(ValueTones, AResultIsGreenWhenItWentThroughAndRedWhenNotUnlessItSaysOtherwise) {
  EXPECT_EQ(ActionResult::success("k").tone, Tone::Green);
  EXPECT_EQ(ActionResult::failure("k").tone, Tone::Red);
  EXPECT_EQ(ActionResult{}.tone, Tone::Red);
  // with_tone changes the colour alone: the result still counts as failed and keeps its key.
  const ActionResult mild = ActionResult::failure("k", {{"n", 1}}).with_tone(Tone::Yellow);
  EXPECT_EQ(mild.tone, Tone::Yellow);
  EXPECT_FALSE(mild.ok);
  EXPECT_EQ(mild.key, "k");
}
