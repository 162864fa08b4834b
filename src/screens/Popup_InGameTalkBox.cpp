#include "screens/Popup_InGameTalkBox.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/GlobalUtils.h"
#include "ui/UIMainRoot.h"

namespace {

// Depth-first, with an object tested before its children. An inactive or dying object hides its
// whole subtree from the search, so the arrow can't point at a control that isn't shown.
GameObject* FindActiveWithTag(GameObject* obj, std::string_view tag) {
  if (!obj->activeInHierarchy() || obj->isDestroying()) return nullptr;
  if (obj->tag == tag) return obj;
  for (const auto& c : obj->children())
    if (GameObject* found = FindActiveWithTag(c.get(), tag)) return found;
  return nullptr;
}

// An empty tag is turned away first, because it would otherwise match the first active object
// without a tag.
GameObject* FindWithTag(std::string_view tag) {
  Scene* scene = Scene::Active();
  if (!scene || tag.empty()) return nullptr;
  for (const auto& root : scene->roots())
    if (GameObject* found = FindActiveWithTag(root.get(), tag)) return found;
  return nullptr;
}

}  // namespace

const char* Popup_InGameTalkBox::TargetTag(int eventType) {
  switch (eventType) {
    case 1:
      return "control_right";
    case 2:
      return "control_left";
    case 3:
    case 4:
      return "control_down";
    default:
      return "";
  }
}

const char* Popup_InGameTalkBox::LobbyTargetTag(LobbyStep step) {
  switch (step) {
    case LobbyStep::Housing:
      return "menu_housing";
    case LobbyStep::HousingLevelUp:
      return "housing_lv_up";
    case LobbyStep::BattleStart:
      return "menu_start";
  }
  return "";
}

void Popup_InGameTalkBox::SetLobbyStep(LobbyStep step) {
  transform()->SetLocalPosition({0, LobbyBoxY, 0});
  m_autoClose.Stop();
  m_hideBox.Stop();
  m_point.Stop();
  if (goTalkBox) goTalkBox->SetActive(true);
  if (goBreakable) goBreakable->SetActive(false);
  if (goArrow) goArrow->SetActive(false);
  // Literal keys, so the content check finds every one.
  switch (step) {
    case LobbyStep::Housing:
      labelTalk->SetText(LocalString::Get("tutorial_text_05"));
      break;
    case LobbyStep::HousingLevelUp:
      labelTalk->SetText(LocalString::Get("tutorial_text_06"));
      break;
    case LobbyStep::BattleStart:
      labelTalk->SetText(LocalString::Get("tutorial_text_07"));
      m_hideBox = StartTask(coHideBox());
      break;
  }
  m_point = StartTask(coPoint(LobbyTargetTag(step)));
}

Task Popup_InGameTalkBox::coHideBox() {
  co_await WaitSeconds{BoxHideSeconds};  // task phase, scaled time
  if (goTalkBox) goTalkBox->SetActive(false);
}

void Popup_InGameTalkBox::SetInGameTutorial(int event_type) {
  transform()->SetLocalPosition({0, 0, 0});
  m_autoClose.Stop();
  m_hideBox.Stop();
  m_point.Stop();
  if (goTalkBox) goTalkBox->SetActive(true);
  if (goBreakable) goBreakable->SetActive(event_type == 3);
  if (labelBreakable) labelBreakable->SetText(LocalString::Get("text_breakable"));
  if (event_type == 3) PlaceBreakableHint();
  if (goArrow) goArrow->SetActive(false);
  // Literal keys, so the content check finds every one.
  switch (event_type) {
    case 1:
      labelTalk->SetText(LocalString::Get("tutorial_text_01"));
      break;
    case 2:
      labelTalk->SetText(LocalString::Get("tutorial_text_02"));
      break;
    case 3:
      labelTalk->SetText(LocalString::Get("tutorial_text_03"));
      break;
    case 4:
      labelTalk->SetText(LocalString::Get("tutorial_text_08"));
      break;
    case 5:
      labelTalk->SetText(LocalString::Get("tutorial_text_04"));
      break;
    default:
      break;
  }
  if (event_type == 5) {
    m_autoClose = StartTask(coAutoClose());
    return;
  }
  m_point = StartTask(coPoint(TargetTag(event_type)));
}

// The tag is a string by value, so the task keeps its own copy while it is suspended. A missing
// control, or ten frames without a layout, ends the task with the arrow still hidden.
Task Popup_InGameTalkBox::coPoint(std::string tag) {
  // The arrow is placed by the last layout: wait until the popup and the
  // control have been laid out once (the frame after they were shown).
  for (int frame = 0; frame < 10; ++frame) {
    co_await NextFrame{};
    // Looked up again each frame, so no object pointer is held across a wait in which the object
    // could be destroyed.
    GameObject* target = FindWithTag(tag);
    if (!target) co_return;
    auto* targetRect = target->GetComponent<RectTransform>();
    auto* ownRect = gameObject()->GetComponent<RectTransform>();
    if (!targetRect || !ownRect) co_return;
    if (targetRect->screenRect().width > 0 && ownRect->screenRect().width > 0) {
      PointAt(target);
      co_return;
    }
  }
}

// The arrow stays in this popup rather than hanging under the control: a
// control inside a clipped, scrolled list would clip it away, and a pooled
// row would carry it off with it.
void Popup_InGameTalkBox::PointAt(GameObject* target) {
  auto* targetRect = target->GetComponent<RectTransform>();
  auto* ownRect = gameObject()->GetComponent<RectTransform>();
  if (!goArrow || !targetRect || !ownRect || ownRect->screenScale().y <= 0) return;
  // Just above the control, pointing down at it, in this popup's units.
  Vec2 scale = ownRect->screenScale();
  Rect t = targetRect->screenRect();
  Vec2 d = Vec2{t.center().x, t.y + t.height} - ownRect->screenRect().center();
  m_arrowBaseY = d.y / scale.y + 80;
  goArrow->transform()->SetLocalPosition({d.x / scale.x, m_arrowBaseY, 0});
  // It bounces for as long as it points: a screen waiting for the tap may rest.
  goArrow->transform()->SetAmbientMotion(true);
  goArrow->SetActive(true);
}

void Popup_InGameTalkBox::PlaceBreakableHint() {
  if (!goBreakable) return;
  auto* hint = goBreakable->GetComponent<RectTransform>();
  if (!hint) return;
  if (!m_breakableHomeKept) {
    m_breakableHome = goBreakable->transform()->localPosition();
    m_breakableWidth = hint->sizeDelta.x;
    m_breakableHomeKept = true;
  }
  goBreakable->transform()->SetLocalPosition(m_breakableHome);
  hint->sizeDelta.x = m_breakableWidth;
  GameObject* marker = FindWithTag(BreakableTag);
  if (!marker) return;
  // The rock's width from its pictures (the marker sits over its middle);
  // one lane when it has none.
  const Vec3 centre = marker->transform()->position();
  float half = 1.2f;
  if (GameObject* rock = marker->parent()) {
    float widest = 0;
    for (SpriteRenderer* r : rock->GetComponentsInChildren<SpriteRenderer>()) {
      if (r->gameObject() == marker || r->gameObject()->parent() == marker) continue;
      const float x = r->transform()->position().x;
      const float w = r->DrawnSize().x * std::fabs(r->transform()->lossyScale().x) * 0.5f;
      widest = std::max({widest, std::fabs(x - w - centre.x), std::fabs(x + w - centre.x)});
    }
    if (widest > 0) half = widest;
  }
  // Layer coordinates (canvas units from the centre), as this full-screen popup uses.
  const Vec3 mid = GlobalUtils::WorldToUIPosition(centre);
  const float left = GlobalUtils::WorldToUIPosition(centre - Vec3{half, 0, 0}).x;
  const float right = GlobalUtils::WorldToUIPosition(centre + Vec3{half, 0, 0}).x;
  auto* own = gameObject()->GetComponent<RectTransform>();
  const float halfScreen = own && own->screenScale().x > 0 ? own->screenRect().width / own->screenScale().x * 0.5f
                                                             : UIMainRoot::ReferenceSize.x * 0.5f;
  constexpr float Gap = 16, Margin = 12;
  const float roomLeft = left + halfScreen - Gap - Margin, roomRight = halfScreen - right - Gap - Margin;
  const bool toRight = roomRight >= roomLeft;
  const float width = std::clamp(std::max(roomLeft, roomRight), 1.0f, m_breakableWidth);
  hint->sizeDelta.x = width;
  const float x = toRight ? right + Gap + width * 0.5f : left - Gap - width * 0.5f;
  goBreakable->transform()->SetLocalPosition({x, mid.y, m_breakableHome.z});
}

bool Popup_InGameTalkBox::arrowShown() const { return goArrow && goArrow->activeSelf(); }

bool Popup_InGameTalkBox::talkBoxShown() const { return goTalkBox && goTalkBox->activeSelf(); }

void Popup_InGameTalkBox::Update() {
  if (!goArrow || !goArrow->activeSelf()) return;
  // The world is stopped while a control is highlighted: bounce in real time.
  m_bounce += Time::unscaledDeltaTime();
  Vec3 p = goArrow->transform()->localPosition();
  // The absolute sine keeps the offset between 0 and 16 units, so the arrow never dips below its
  // base; one hop takes pi / 5, about 0.63 s.
  p.y = m_arrowBaseY + 16 * std::fabs(std::sin(m_bounce * 5));
  goArrow->transform()->SetLocalPosition(p);
}

Task Popup_InGameTalkBox::coAutoClose() {
  co_await WaitSeconds{AutoCloseSeconds};
  ClosePopup(false);
}

void Popup_InGameTalkBox::OnExit() {
  m_autoClose.Stop();
  m_hideBox.Stop();
  m_point.Stop();
  if (goArrow) {
    goArrow->SetActive(false);
  }
  // Outside the talk box now: it would stay up on its own for the next show.
  if (goBreakable) goBreakable->SetActive(false);
}

namespace {
const TemplateTypeRegistrar<Popup_InGameTalkBox, UIPopup> registrar("Popup_InGameTalkBox", [](auto& type) {
  type.Field("goTalkBox", &Popup_InGameTalkBox::goTalkBox)
      .Field("labelTalk", &Popup_InGameTalkBox::labelTalk)
      .Field("goArrow", &Popup_InGameTalkBox::goArrow)
      .Field("goBreakable", &Popup_InGameTalkBox::goBreakable)
      .Field("labelBreakable", &Popup_InGameTalkBox::labelBreakable)
      .Handler("OnClose", &Popup_InGameTalkBox::OnClose);
});
}  // namespace
