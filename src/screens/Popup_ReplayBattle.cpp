/*
 * Runs a timed yes-or-no offer. Set stores the callback, fills the labels and starts the
 * countdown; the two buttons, the back key and the time-out all end in Answer, which closes the
 * popup and passes on the reply. cbReplay also serves as the state of the offer: while it holds a
 * function, no answer has been given.
 */
#include "screens/Popup_ReplayBattle.h"

#include <algorithm>

#include "core/LaunchOptions.h"
#include "core/RealTime.h"
#include "data/LocalString.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "sound/SoundManager.h"

void Popup_ReplayBattle::Set(std::function<void(int)> callback) {
  cbReplay = std::move(callback);
  m_remaining = CountSeconds;
  if (labelTitle) labelTitle->SetText(LocalString::Get("text_revive_title"));
  if (labelDesc) labelDesc->SetText(LocalString::Get("text_revive_desc"));
  if (labelPlay) labelPlay->SetText(LocalString::Get("text_revive_play"));
  if (labelSkip) labelSkip->SetText(LocalString::Get("text_revive_skip"));
  if (labelCount) labelCount->SetText("10");
  if (countFill) countFill->fillAmount = 1;
  // Ends the countdown of an earlier Set, so that two loops never reduce m_remaining together.
  m_task.Stop();
  m_task = StartTask(coCountdown());
  if (LaunchOptions::Get().autoplay) StartTask(coAutoplay());
}

Task Popup_ReplayBattle::coAutoplay() {
  // The built-in player takes the offer after a moment, as a player would.
  co_await WaitRealSeconds{AutoplayAnswerSeconds};
  // An empty cbReplay means the offer was answered during the wait, so there is nothing left to
  // take.
  if (cbReplay) OnPlay();
}

Task Popup_ReplayBattle::coCountdown() {
  float last = RealTime::time();
  while (true) {
    // Tested before the clock is read, so the time-out is answered one pass after the value
    // reached zero, once the label has shown 0.
    if (m_remaining <= 0) {
      // The task ends here by itself; a stop from inside it is not needed.
      m_task = {};
      Answer(0);
      co_return;
    }
    float now = RealTime::time();
    // Subtracts the measured real time rather than a fixed 0.1, so long frames do not slow the
    // count.
    m_remaining -= now - last;
    last = now;
    // With 9.9 s left the label shows 9 and the ring is filled to 0.99; during the last second the
    // label already shows 0.
    if (labelCount) labelCount->SetText(std::to_string(std::max(0, int(m_remaining))));
    if (countFill) countFill->fillAmount = std::clamp(m_remaining / CountSeconds, 0.0f, 1.0f);
    co_await WaitSeconds{0.1f};
  }
}

void Popup_ReplayBattle::Answer(int reply) {
  m_task.Stop();
  // Taken before the close: the reply may open this same popup again.
  auto cb = std::move(cbReplay);
  // A moved-from std::function has an unspecified content, so it is emptied explicitly for the
  // test in coAutoplay.
  cbReplay = nullptr;
  ClosePopup(false);
  if (cb) cb(reply);
}

void Popup_ReplayBattle::OnPlay() {
  SoundManager::Instance()->OK();
  Answer(1);
}

void Popup_ReplayBattle::OnClose() {
  SoundManager::Instance()->Cancel();
  Answer(0);
}

namespace {
const TemplateTypeRegistrar<Popup_ReplayBattle, UIPopup> registrar("Popup_ReplayBattle", [](auto& type) {
  type.Field("labelCount", &Popup_ReplayBattle::labelCount)
      .Field("labelTitle", &Popup_ReplayBattle::labelTitle)
      .Field("labelDesc", &Popup_ReplayBattle::labelDesc)
      .Field("labelPlay", &Popup_ReplayBattle::labelPlay)
      .Field("labelSkip", &Popup_ReplayBattle::labelSkip)
      .Field("countFill", &Popup_ReplayBattle::countFill)
      .Handler("OnPlay", &Popup_ReplayBattle::OnPlay)
      .Handler("OnClose", &Popup_ReplayBattle::OnClose);
});
}  // namespace
