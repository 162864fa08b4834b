/*
 * Runs the house advertisement card from opening to its closing report. Open instantiates the
 * template, takes the time hold and stores the callbacks; Update then advances an unscaled clock
 * that drives the animation, the countdown, the reward and the automatic closes. Close and
 * OnDestroy share m_closed, so whichever comes first makes the one onClosed call.
 */
#include "services/HouseAdOverlay.h"

#include <cmath>

#include "core/SB.h"
#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/UIMainRoot.h"

namespace {
// Raised by Open and lowered in OnDestroy, not in Close.
int g_open = 0;
}

HouseAdOverlay* HouseAdOverlay::Open(float seconds, bool closeEarly, std::function<void()> onWatched,
                                     std::function<void()> onClosed) {
  const Template* t = TemplateLibrary::Get().LoadFromResources(TemplatePath);
  UIMainRoot* root = UIMainRoot::Instance();
  if (!t || !root) return nullptr;
  GameObject* go = t->Instantiate();
  root->SetChild(UIMainRoot::UIRootType::Top, go);
  auto* overlay = go->GetComponent<HouseAdOverlay>();
  // Without the component nothing would drive or close the card, so the instance goes before it is
  // counted or takes the hold.
  if (!overlay) {
    GameObject::Destroy(go);
    return nullptr;
  }
  ++g_open;
  overlay->m_timeHold.Take(TimeHold::Advertisement, 0);
  overlay->m_seconds = seconds;
  overlay->m_closeEarly = closeEarly;
  // Read before the move on the next line, after which the content of onWatched is unspecified.
  overlay->m_rewarded = bool(onWatched);
  overlay->m_onWatched = std::move(onWatched);
  overlay->m_onClosed = std::move(onClosed);
  if (overlay->labelBadge) overlay->labelBadge->SetText(LocalString::Get("text_ad_badge"));
  if (overlay->labelTagline) overlay->labelTagline->SetText(LocalString::Get("text_house_ad_tagline"));
  if (overlay->goHero) overlay->m_heroBaseY = overlay->goHero->transform()->localPosition().y;
  // A null gem still gets an entry, because Animate uses the same index for goGems and m_gemBaseY.
  for (GameObject* g : overlay->goGems) overlay->m_gemBaseY.push_back(g ? g->transform()->localPosition().y : 0);
  overlay->ShowCount();
  Log::Info("house advertisement shown (", overlay->m_rewarded ? "rewarded, " : "interstitial, ", seconds, " s",
            closeEarly ? ", closes early" : "", ")");
  return overlay;
}

int HouseAdOverlay::OpenCount() { return g_open; }

void HouseAdOverlay::OnCloseAd() { Close(); }

void HouseAdOverlay::Update() {
  if (m_closed) return;
  m_elapsed += Time::unscaledDeltaTime();
  Animate();
  // Comes before the watched check: if one long frame passes both limits, the early close wins and
  // no reward is given.
  if (!m_watched && m_closeEarly && m_elapsed >= CloseEarlyAfter) {
    Close();
    return;
  }
  if (!m_watched && m_elapsed >= m_seconds) {
    m_watched = true;
    if (!m_rewarded) {
      Close();  // an interstitial simply ends
      return;
    }
    if (labelCount) labelCount->SetText(LocalString::Get("text_ad_reward_earned"));
    m_onWatched();
  }
  if (!m_watched) ShowCount();
  // m_seconds must be above 0 here, which WatchSeconds ensures. After the end the bar stays full:
  // 6 s of 5 s would be 1.2 and is capped at 1.
  if (progressFill) progressFill->fillAmount = std::min(1.0f, m_elapsed / m_seconds);
  // With a 5 s advertisement this is reached at 6.5 s, unless the player closes the card sooner.
  if (m_watched && m_elapsed >= m_seconds + CloseAfterWatched) Close();
}

void HouseAdOverlay::ShowCount() {
  // Rounding up shows 5 while 4.2 s are left, and 0 only once the time has run out. The text is
  // set only when the number changes; m_shownCount starts at -1, so the first call gets through.
  int left = int(std::ceil(std::max(0.0f, m_seconds - m_elapsed)));
  if (left == m_shownCount || !labelCount) return;
  m_shownCount = left;
  labelCount->SetText(SB::FormatStr(LocalString::Get(m_rewarded ? "text_ad_reward_in" : "text_ad_ends_in"), left));
}

void HouseAdOverlay::Animate() {
  // The hero digs up and down, the gems bob out of step, the title pulses.
  const float t = m_elapsed;
  if (goHero) {
    Vec3 p = goHero->transform()->localPosition();
    p.y = m_heroBaseY + 18 * std::sin(t * 5.0f);
    goHero->transform()->SetLocalPosition(p);
    goHero->transform()->SetLocalRotation(6 * std::sin(t * 10.0f));
  }
  for (size_t i = 0; i < goGems.size(); ++i) {
    if (!goGems[i]) continue;
    Vec3 p = goGems[i]->transform()->localPosition();
    // Offsets are added to the stored base height, not to the current one, so the bobbing never
    // drifts. Each index shifts the phase by 1.7 radians.
    p.y = m_gemBaseY[i] + 14 * std::sin(t * 3.0f + float(i) * 1.7f);
    goGems[i]->transform()->SetLocalPosition(p);
    goGems[i]->transform()->SetLocalRotation(12 * std::sin(t * 2.0f + float(i)));
  }
  if (goTitle) {
    float s = 1 + 0.05f * std::sin(t * 4.0f);
    goTitle->transform()->SetLocalScale({s, s, 1});
  }
}

void HouseAdOverlay::Close() {
  if (m_closed) return;
  // Set before onClosed runs, so a nested Close or the later OnDestroy does not report a second
  // time.
  m_closed = true;
  m_timeHold.Release();
  Log::Info("house advertisement closed (", m_watched ? "watched" : "not watched", ")");
  if (m_onClosed) m_onClosed();
  GameObject::Destroy(gameObject());
}

void HouseAdOverlay::OnDestroy() {
  if (g_open > 0) --g_open;
  // Close has already released the hold on the usual path; this covers destruction from outside,
  // and comes before onClosed is called.
  m_timeHold.Release();
  // Destroyed from outside (a scene reset) before it closed: still report it.
  if (!m_closed) {
    m_closed = true;
    if (m_onClosed) m_onClosed();
  }
}

namespace {
// RegisterServicesTemplateTypes binds the same names to the same members, so a change to one list
// concerns the other.
const TemplateTypeRegistrar<HouseAdOverlay> registrar("HouseAdOverlay", [](auto& type) {
  type.Field("labelCount", &HouseAdOverlay::labelCount)
      .Field("labelBadge", &HouseAdOverlay::labelBadge)
      .Field("labelTitle", &HouseAdOverlay::labelTitle)
      .Field("labelTagline", &HouseAdOverlay::labelTagline)
      .Field("progressFill", &HouseAdOverlay::progressFill)
      .Field("goHero", &HouseAdOverlay::goHero)
      .Field("goTitle", &HouseAdOverlay::goTitle)
      .Field("goGems", &HouseAdOverlay::goGems)
      .Handler("OnCloseAd", &HouseAdOverlay::OnCloseAd);
});
}  // namespace
