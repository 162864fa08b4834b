/*
 * Parses a small costume skeleton from JSON, dresses it by merging part skins, poses it with
 * animation tracks, and checks which images come out for drawing and where. Skeleton and
 * AnimationState are built from the same parsed data, and the state writes its pose into the
 * skeleton. The remaining tests cover the parser's error messages and a headless engine that draws
 * the result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"

namespace {

// A costume skeleton in miniature: every part has its own slot, the default
// skin dresses the bare character, and each part skin replaces or adds a
// picture. The Drill slot exists only in the "Drill" skin.
const char* Costume = R"({
  "bones": [ { "name": "root" },
             { "name": "body", "parent": "root", "y": 1 },
             { "name": "head", "parent": "body", "y": 1, "rotation": 90 } ],
  "slots": [ { "name": "drill", "bone": "body", "attachment": "drill" },
             { "name": "body", "bone": "body", "attachment": "body" },
             { "name": "head", "bone": "head", "attachment": "head" },
             { "name": "face", "bone": "head", "attachment": "face" } ],
  "skins": {
    "default": { "body": { "body": { "image": "bare/body.svg" } }, "head": { "head": { "image": "bare/head.svg" } },
                 "face": { "face": { "image": "bare/face.svg" }, "blink": { "image": "bare/blink.svg" } } },
    "Head":  { "head": { "head": { "image": "c7/helmet.svg", "x": 0.5 } } },
    "Body":  { "body": { "body": { "image": "c7/suit.svg" } } },
    "Globe": {}, "Foot": {},
    "Drill": { "drill": { "drill": { "image": "c7/drill.svg" } } },
    "Face":  { "face": { "face": { "image": "c7/goggles.svg" } } }
  },
  "animations": {
    "run": { "bones": { "body": { "rotate": [[0, 0], [0.5, 10], [1, 0]], "translate": [[0, 0, 0], [1, 0, 0.2]] } } },
    "blink": { "slots": { "face": { "attachment": [[0, "blink"], [0.1, "face"]] } }, "duration": 0.3 }
  }
})";

// EXPECT is used because ASSERT cannot leave a function that returns a value. A failed parse is
// reported with its message and comes back as null.
std::shared_ptr<const SkeletonData> Load() {
  std::string error;
  auto data = SkeletonData::Parse(Costume, "Char/Costume/c7.json", error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Part assembly as the costume code does it: default, then the parts in order.
Skin Combined(const SkeletonData& data, bool leaveOutDrill) {
  Skin combined("combined");
  combined.AddSkin(*data.FindSkin("default"));
  // The default skin has to go in first, because a later skin replaces an entry with the same slot
  // and name: c7/helmet.svg takes the place of bare/head.svg. Globe and Foot are empty and change
  // nothing.
  for (const char* part : {"Head", "Body", "Globe", "Foot", "Drill", "Face"}) {
    if (leaveOutDrill && std::string(part) == "Drill") continue;
    if (const Skin* s = data.FindSkin(part)) combined.AddSkin(*s);
  }
  return combined;
}

// Lists image paths in draw order, which follows the slot list. A slot whose attachment has no
// picture in the skin or in "default" gives no entry, so the bare skeleton yields three images
// from four slots.
std::vector<std::string> Images(const Skeleton& s) {
  std::vector<Skeleton::DrawItem> items;
  s.CollectDrawItems(items);
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.attachment->image);
  return out;
}

TEST(SkeletonTest, CombinedSkinWithAndWithoutDrill) {
  auto data = Load();
  ASSERT_TRUE(data);
  Skeleton skeleton(data);
  EXPECT_EQ(Images(skeleton), (std::vector<std::string>{"bare/body.svg", "bare/head.svg", "bare/face.svg"}));

  skeleton.ClearSkin();
  skeleton.SetSkin(Combined(*data, false));
  // Puts each slot back to the attachment named in the data. The drill slot then finds its picture
  // in the new skin and, being first in the slot list, is drawn before the body.
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(Images(skeleton),
            (std::vector<std::string>{"c7/drill.svg", "c7/suit.svg", "c7/helmet.svg", "c7/goggles.svg"}));

  // Only the drill may vanish from the list: neither this skin nor "default" has a picture for its
  // slot.
  skeleton.ClearSkin();
  skeleton.SetSkin(Combined(*data, true));
  EXPECT_EQ(Images(skeleton), (std::vector<std::string>{"c7/suit.svg", "c7/helmet.svg", "c7/goggles.svg"}));
}

// Both skins fill the slot "head" under the name "head". A size of 1 shows that the second entry
// replaced the first and was not put beside it.
TEST(SkeletonTest, LaterSkinsWinWhereTheyOverlap) {
  auto data = Load();
  Skin s("s");
  s.AddSkin(*data->FindSkin("Head"));
  Skin other("other");
  other.SetAttachment(data->FindSlot("head"), "head", {"c9/hat.svg"});
  s.AddSkin(other);
  EXPECT_EQ(s.GetAttachment(data->FindSlot("head"), "head")->image, "c9/hat.svg");
  EXPECT_EQ(s.size(), 1u);
}

TEST(SkeletonTest, BonesAttachmentsAndTracks) {
  auto data = Load();
  Skeleton skeleton(data);
  skeleton.SetSkin(Combined(*data, false));
  AnimationState state(data);
  // One frame of animation. The setup pose is restored before Apply, so offsets do not pile up
  // from frame to frame and a cleared track leaves nothing behind. World transforms come last
  // because the draw items are placed by them.
  auto pose = [&](float dt) {
    state.Update(dt);
    skeleton.SetToSetupPose();
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  };

  // Setup pose: the head bone sits 2 up, turned a quarter; its attachment's
  // x offset of 0.5 is turned with it.
  pose(0);
  std::vector<Skeleton::DrawItem> items;
  skeleton.CollectDrawItems(items);
  // With the drill on, the draw order is drill, body, head, face, so index 2 is the helmet.
  const auto& helmet = items[2];
  EXPECT_NEAR(helmet.world.tx, 0.0f, 1e-5f);
  EXPECT_NEAR(helmet.world.ty, 2.5f, 1e-5f);

  ASSERT_TRUE(state.SetAnimation(0, "run", true));
  // Halfway to the key at 0.5 s the rotation is half of 10. The translation is a quarter of 0.2,
  // added to the bone's own y of 1, which makes 1.05.
  pose(0.25f);
  EXPECT_NEAR(skeleton.bones()[1].rotation, 5.0f, 1e-4f);
  EXPECT_NEAR(skeleton.bones()[1].y, 1.05f, 1e-4f);

  // Overlay on track 1 switches the face; stepped, then back.
  ASSERT_TRUE(state.SetAnimation(1, "blink", false));
  // Run is now at 0.30 s, which gives 10 * 0.3 / 0.5 = 6 degrees. Blink is at 0.05 s, before its
  // second key at 0.1 s.
  pose(0.05f);
  EXPECT_EQ(*skeleton.slots()[3].attachment, "blink");
  EXPECT_EQ(skeleton.GetAttachment(3)->image, "bare/blink.svg");  // not in the skin: from "default"
  EXPECT_NEAR(skeleton.bones()[1].rotation, 6.0f, 1e-4f);         // track 0 still runs
  // Blink reaches 0.15 s, past the key that puts "face" back.
  pose(0.1f);
  EXPECT_EQ(*skeleton.slots()[3].attachment, "face");

  // Looping wraps; clearing the tracks leaves the setup pose.
  pose(0.6f);  // run at 1.0 -> 0.0
  // The summed steps may land just before or just after the wrap. The rotation is 0 at both ends
  // of the clip, so either side stays within the tolerance.
  EXPECT_NEAR(skeleton.bones()[1].rotation, 0.0f, 1e-3f);
  // With no track left, Apply changes nothing, so the bone values can be compared exactly.
  state.ClearTracks();
  pose(0.1f);
  EXPECT_EQ(skeleton.bones()[1].rotation, 0.0f);
  EXPECT_EQ(skeleton.bones()[1].y, 1.0f);
  EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
}

TEST(SkeletonDataTest, BadContentNamesFileAndKey) {
  // Each text is valid JSON with one mistake, and the message must give the path to it. In the
  // second case the parent "b" does exist but is listed after its child: a bone must follow its
  // parent.
  const struct {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"bones": []})", "bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bones[0].parent"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
      {R"({"bones": [{"name": "a"}], "skins": {"Head": {"hat": {}}}})", "skins.Head.hat"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"d": {"s": {"x": {}}}}})",
       "skins.d.s.x.image"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"bones": {"a": {"spin": []}}}}})",
       "animations.run.bones.a.spin"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"bones": {"a": {"rotate": [[0, 1, 2]]}}}}})",
       "animations.run.bones.a.rotate[0]"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(c.json, "Char/Costume/bad.json", error), nullptr) << c.json;
    EXPECT_NE(error.find("Char/Costume/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(SkeletonRendererTest, DrawsEachVisibleAttachmentsImage) {
  EngineOptions o;
  o.headless = true;
  o.fixedStep = true;
  // A folder of its own: rasters an earlier run kept in the player's cache are not made again.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("game-test-skeleton-renderer-" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left under the same name is emptied first.
  std::filesystem::remove_all(dir);
  o.dataDir = dir.string();
  Engine engine(o);
  RenderSystem::Install(engine);
  ASSERT_TRUE(engine.Init());
  GameObject::Create("camera")->AddComponent<Camera>();
  // Costume pictures are loaded beside the bare ones though no costume is put on. The count of 3
  // below therefore also shows that a picture which is not drawn is not rasterised.
  for (const char* key : {"bare/body", "bare/head", "bare/face", "c7/helmet", "c7/suit", "c7/goggles", "c7/drill"})
    TextureCache::LoadFromBytes(key, R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                                     R"(<rect width="64" height="64" fill="#d04020"/></svg>)");
  GameObject* character = GameObject::Create("character");
  auto* anim = character->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(anim->Load(Costume, "c7.json"));
  character->AddComponent<SkeletonRenderer>();
  // Taken after loading, so the difference counts just what the one frame rasterises.
  int before = TextureCache::rasterCount();
  engine.Step();
  EXPECT_EQ(TextureCache::rasterCount() - before, 3);  // body, head, face of the bare skeleton
  // The engine has to let go of its data folder before the folder is deleted.
  engine.Shutdown();
  std::filesystem::remove_all(dir);
}

}  // namespace
