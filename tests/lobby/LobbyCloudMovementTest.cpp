/*
 * Places a cloud under an inactive sky, shows the sky, steps a number of frames and compares the
 * cloud's x with the distance worked out by hand.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "lobby/LobbyCloudMovement.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

class LobbyCloudMovementTest : public EngineFixture {};

struct CloudCase {
  const char* name;
  float startX;
  float duration;
  int frames;
  float expectedX;
};

// Clouds cross from x 500 to x -500 in `duration` seconds, continuing from
// where they stand when the sky is shown, and start again at 500.
TEST_F(LobbyCloudMovementTest, CloudsDriftFromWhereTheyStandAndWrapAround) {
  // The first frame does not move the cloud, so 721 frames at 60 a second give 12 s. A 20 s trip
  // over 1000 px runs at 50 px/s: 0 - 600 is 100 past the left edge, hence 400.
  const CloudCase cases[] = {
      {"the first frame keeps the placed position", 180, 25, 1, 180},
      {"5 s at 40 px/s", 180, 25, 301, -20},
      {"a trip from the middle ends at the left edge", 0, 20, 601, -500},
      {"then starts again at the right edge", 0, 20, 721, 400},
  };
  for (const CloudCase& c : cases) {
    GameObject* sky = GameObject::Create("Clouds");
    // Kept inactive until the cloud list and durations are filled in, so the movement starts from
    // a complete setup.
    sky->SetActive(false);
    GameObject* cloud = GameObject::Create("Cloud", sky);
    cloud->transform()->SetLocalPosition({c.startX, 300, 0});
    auto* movement = sky->AddComponent<LobbyCloudMovement>();
    movement->cloudObj = {cloud};
    movement->duration = {c.duration};
    sky->SetActive(true);
    Step(c.frames);
    EXPECT_NEAR(cloud->transform()->localPosition().x, c.expectedX, 2.0f) << c.name;
    EXPECT_FLOAT_EQ(cloud->transform()->localPosition().y, 300) << c.name;
    GameObject::Destroy(sky);
    Step();
  }
}

}  // namespace
