// A skeleton drawn inside a canvas: skeleton space sits at the centre of
// the object's rectangle, y up, one unit per canvas unit.
#include "render_fixture.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"

namespace {

TEST_F(RenderTest, SkeletonGraphicPlacesSkeletonSpaceAtItsRectangleCentreYUp) {
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000", 40, 40));
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  // The bottom-left quarter of the 720 x 1280 screen: centre (180, 960) from the top left.
  GameObject* obj = GameObject::Create("Scene", root);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0.5f, 0.5f};
  auto* anim = obj->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(anim->Load(R"({
    "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 100, "y": 50}],
    "slots": [{"name": "s", "bone": "b", "attachment": "a"}],
    "skins": {"default": {"s": {"a": {"image": "Test/red.svg", "width": 40, "height": 40}}}},
    "animations": {"animation": {"duration": 1, "bones": {"b": {"translate": [[0, 0, 0], [1, 0, 0]]}}}}
  })",
                         "inline"));
  auto* graphic = obj->AddComponent<SkeletonGraphic>();
  engine->Step();
  engine->Step();
  EXPECT_TRUE(Near(Pixel(280, 910), 255, 0, 0));  // (100, 50) up and right of the centre
  EXPECT_TRUE(Near(Pixel(280, 1010), 0, 0, 0));   // not mirrored downwards
  EXPECT_TRUE(Near(Pixel(180, 960), 0, 0, 0));
  graphic->unitPixels = 2;
  engine->Step();
  EXPECT_TRUE(Near(Pixel(380, 860), 255, 0, 0));
  EXPECT_TRUE(Near(Pixel(280, 910), 0, 0, 0));
  EXPECT_FALSE(graphic->Raycast({280, 370}, rect->screenRect()));
}

}  // namespace
