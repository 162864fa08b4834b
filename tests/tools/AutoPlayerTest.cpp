/*
 * Puts hand-placed objects in front of the automatic player and checks the one key it decides to
 * press. Object builds what the player would see, each Case adds the lane and whether an attack is
 * possible, and Decide is called once on a fresh AutoPlayer, so no case depends on another.
 * Key::Count as the answer means that no key is pressed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "run/ActorBase.h"
#include "tools/AutoPlayer.h"

namespace {
using Kind = ActorBase::ObjectType;
constexpr float LaneX[3] = {-2.2f, 0, 2.2f};
constexpr float PlayerY = 3.4f;

// One object `width` lanes wide (its box as spawned objects have it) whose
// centre is `height` below the player, rising at 4 units a second.
AutoPlayer::Seen Object(Kind kind, int lane, float below, float width = 1) {
  AutoPlayer::Seen s;
  s.kind = int(kind);
  // A negative `below` puts the object above the player: -1.5 gives y = 4.9, a rock that has
  // already passed.
  s.y = PlayerY - below;
  // `lane` is the leftmost lane covered, and each further lane moves the centre by half the 2.2
  // spacing. Width 2 from lane 0 has its centre at -1.1 and spans -2.6 to 0.4, over lanes 0 and 1.
  float x = LaneX[lane] + (width - 1) * 1.1f;
  float half = width == 1 ? 0.5f : width == 2 ? 1.5f : 3.0f;
  s.left = x - half;
  s.right = x + half;
  s.bottom = s.y - 0.4f;
  s.top = s.y + 0.4f;
  s.rise = 4;
  return s;
}

struct Case {
  const char* name;
  std::vector<AutoPlayer::Seen> field;
  int lane;
  bool canAttack;
  Key expected;
};

class AutoPlayerDecides : public ::testing::TestWithParam<Case> {};

TEST_P(AutoPlayerDecides, AsAPersonWould) {
  const Case& c = GetParam();
  AutoPlayer player;
  EXPECT_EQ(int(player.Decide(c.field, c.lane, PlayerY, c.canAttack, false, false)), int(c.expected));
}

// Several cases differ mainly in distance. At 4 units a second a rock 2.5 below is about 0.6 s
// away and is dodged, while one 9 below is over 2 s away and can wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayerDecides,
    ::testing::Values(
        Case{"empty_field_stays", {}, 1, true, Key::Count},
        Case{"rock_ahead_moves_aside", {Object(Kind::obtascle_static, 1, 2.5f)}, 1, true, Key::Left},
        Case{"rock_far_away_waits", {Object(Kind::obtascle_static, 1, 9)}, 1, true, Key::Count},
        Case{"rocks_left_and_middle_go_right",
             {Object(Kind::obtascle_static, 0, 2.5f), Object(Kind::obtascle_static, 1, 2.5f)},
             1,
             true,
             Key::Right},
        Case{"wide_rock_on_two_lanes_goes_to_the_third",
             {Object(Kind::obtascle_static, 0, 2.5f, 2)},
             0,
             true,
             Key::Right},
        Case{"breakable_in_perfect_range_strikes", {Object(Kind::obtascle_broken, 1, 1.15f)}, 1, true, Key::Down},
        Case{"breakable_still_far_waits", {Object(Kind::obtascle_broken, 1, 2.0f)}, 1, true, Key::Count},
        Case{"mole_in_range_is_hit", {Object(Kind::event_1, 2, 1.15f)}, 2, true, Key::Down},
        Case{"breakable_during_an_attack_is_dodged", {Object(Kind::obtascle_broken, 1, 1.1f)}, 1, false, Key::Left},
        Case{"coins_next_door_are_taken", {Object(Kind::coin, 2, 3), Object(Kind::coin, 2, 4)}, 1, true, Key::Right},
        Case{"coins_behind_a_rock_are_left",
             {Object(Kind::coin, 2, 3), Object(Kind::obtascle_static, 2, 2.2f)},
             1,
             true,
             Key::Count},
        Case{"passed_rock_is_no_threat", {Object(Kind::obtascle_static, 1, -1.5f)}, 1, true, Key::Count}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoPlayer, InvinciblePlayerIgnoresRocksAndTakesPickups) {
  AutoPlayer player;
  std::vector<AutoPlayer::Seen> field = {Object(Kind::obtascle_static, 1, 1.5f), Object(Kind::power_up, 0, 3)};
  EXPECT_EQ(int(player.Decide(field, 1, PlayerY, true, true, true)), int(Key::Left));
}

}  // namespace
