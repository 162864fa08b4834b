/*
 * Shows the result of a finished run: Set has the account pay the run, then hands the gems it drew
 * to Present, which resets every figure and starts the timed coroutine. The coroutine mostly just
 * raises target values at set moments; Update moves the shown numbers towards them each frame and
 * writes the labels. ShowGem gives each gem kind a slot and sends a pooled gem flying to it.
 * Doubling pays the same reward a second time, and only for a result that Set has settled. Since
 * the popup is reused, whatever a presentation changes has to be put back in Present.
 */
#include "screens/Popup_BattleResult.h"

#include <algorithm>
#include <cmath>

#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "core/LaunchOptions.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/anim/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "resources/EffectManager.h"
#include "resources/InstanceManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/GlobalUtils.h"
#include "ui/ReactiveTweener.h"
#include "ui/StateToggle.h"

namespace {

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}
void SetActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
ReactiveTweener* TweenerOf(Label* label) {
  return label ? label->gameObject()->GetComponentInChildren<ReactiveTweener>() : nullptr;
}
// The housing multiplier as a plain number: "1", "2.5".
std::string ScaleText(float v) {
  // Whole values leave here, because trimming zeros from "3.000000" would leave "3." with its
  // point. For 2.5, to_string gives "2.500000" and the trim below leaves "2.5".
  if (std::floor(v) == v) return std::to_string(int(v));
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  return s;
}

// Where `target`'s centre lies from `root`'s centre, in `root`'s canvas
// units, by the last layout (zero before the first drawn frame).
Vec3 LocalOffset(GameObject* target, GameObject* root) {
  auto* a = target ? target->GetComponent<RectTransform>() : nullptr;
  auto* b = root ? root->GetComponent<RectTransform>() : nullptr;
  // A width of zero means no layout yet, and returning early also avoids dividing by a scale that
  // may not be set.
  if (!a || !b || a->screenRect().width <= 0 || b->screenRect().width <= 0) return {};
  Vec2 d = a->screenRect().center() - b->screenRect().center();
  return {d.x / b->screenScale().x, d.y / b->screenScale().y, 0};
}

}  // namespace

void Popup_BattleResult::Awake() {
  // Both lists run parallel to gemSlot, so one slot index is valid in all three. -1 marks a slot
  // that no gem kind has taken.
  gemSlotValue.assign(gemSlot.size(), ValueData{});
  m_slotKind.assign(gemSlot.size(), -1);
  // The closed box is the template's picture; the presentation swaps in the
  // open one and each result puts this back.
  if (resultBoxImage) m_closedBoxSprite = resultBoxImage->sprite();
}

void Popup_BattleResult::Set(const BattleResultData& result, bool isClear, const BattleResultRun& run) {
  // The account settles the run before the first number moves (so closing
  // early loses nothing); the popup only shows what it paid.
  AccountManager* account = AccountManager::Instance();
  // Stays empty without an account; the presentation then still runs, with no gems to show.
  std::vector<AccountManager::TokenAmount> paid;
  if (account)
    paid = account->SettleRun(AccountManager::RunResult{run.stageIndex, result.TotalScore, result.Distance,
                                                        result.GetCoin, run.perfectCount, run.stageBoxList});
  // typeIndex counts from 0 while token names count from 1; Reward() adds the 1 back when it
  // builds the names again.
  std::vector<GemData> gems;
  for (const AccountManager::TokenAmount& gem : paid)
    gems.push_back(GemData{GlobalUtils::GetTokenIndexByText(gem.type) - 1, gem.value});  // gem_1 is token 1
  Present(result, isClear, run, std::move(gems));
  // Must follow Present, which clears the flag. Set before it, the flag would be lost and a
  // doubled reward would pay nothing.
  m_settled = account != nullptr;
}

void Popup_BattleResult::Present(const BattleResultData& result, bool isClear, const BattleResultRun& run,
                                 std::vector<GemData> gems) {
  resultData = result;
  m_gems = std::move(gems);
  m_settled = false;
  // Gems still out from the previous result go back to the pool before this one takes its own.
  ReturnFlyingGems();
  runData = run;
  isClearState = isClear;
  m_doubled = false;
  m_closing = false;
  m_presentationDone = false;
  // A presentation still waiting on one of its delays would otherwise wake up and write its
  // targets and gems into the new result.
  m_task.Stop();

  const int boxes = int(run.stageBoxList.size());
  SetText(labelTitle, LocalString::Get(isClear ? "text_result_clear" : "text_result_fail"));
  SetActive(goRibbonClear, isClear);
  SetActive(goRibbonFail, !isClear);
  SetText(labelScoreCaption, LocalString::Get("text_result_score"));
  SetText(labelDistanceCaption, LocalString::Get("text_result_distance"));
  SetText(labelCoinCaption, LocalString::Get("text_result_coin"));
  SetText(labelEmptyBox, LocalString::Get("text_result_no_box"));
  SetText(labelDoubled, LocalString::Get("text_result_doubled"));
  SetText(labelOK, LocalString::Get("text_ok"));
  SetText(labelScore, "0");
  SetText(labelCoin, "0");
  SetText(labelDistance, "0m");
  SetText(labelBoxCount, "x" + std::to_string(boxes));
  const HousingManager* housing = HousingManager::Instance();
  SetText(labelScoreScale, "x" + ScaleText(housing ? housing->ScoreScale() : 1.0f));
  SetText(labelDoubleReward, LocalString::Get("text_double_reward"));
  if (labelBonusCoin) labelBonusCoin->gameObject()->SetActive(false);

  scoreValue.Reset();
  coinValue.Reset();
  distanceValue.Reset();
  boxCountValue.Reset();
  // The count down interpolates from originValue, so the starting number is kept there. With
  // current and target equal the counter rests until the coroutine sets the target to 0.
  boxCountValue.originValue = boxes;
  boxCountValue.curValue = boxes;
  boxCountValue.destValue = boxes;

  // Without a box the empty-box note says it; a counter at "x0" beside it would repeat it.
  if (labelBoxCount) labelBoxCount->gameObject()->SetActive(boxes > 0);
  SetActive(adsButtonObj, true);
  SetActive(goGemRoot, false);
  SetActive(goGemRow2, false);
  SetActive(buttonRoot, false);
  SetActive(doubleObj, false);

  gemSlotValue.assign(gemSlot.size(), ValueData{});
  m_slotKind.assign(gemSlot.size(), -1);
  for (size_t i = 0; i < gemSlot.size(); ++i) {
    SetActive(gemSlot[i], false);
    Label* l = i < labelBox.size() ? labelBox[i] : nullptr;
    SetText(l, "0");
    // The tween stays off while the number is at rest or counting; PlayTweener switches it on
    // again when it is due.
    EnableTweener(l, false);
  }
  for (Label* l : {labelScore, labelCoin, labelDistance, labelBoxCount}) EnableTweener(l, false);

  SetActive(emptyResultBox, boxes == 0);
  SetActive(resultBox, boxes > 0);
  if (resultBoxImage) resultBoxImage->SetSprite(m_closedBoxSprite);
  // A presentation stopped during the opening punch would have left the box at 1.2 times its size.
  if (resultBox) resultBox->transform()->SetLocalScale({1, 1, 1});
  // Started last, so that the coroutine finds every figure already reset when it raises the
  // targets.
  m_task = StartTask(coPresentation());
}

std::vector<AccountManager::TokenAmount> Popup_BattleResult::Reward() const {
  std::vector<AccountManager::TokenAmount> reward;
  // One entry per gem in m_gems, without merging kinds: two gems of typeIndex 0 give two "gem_1"
  // entries.
  for (const GemData& gem : m_gems) reward.push_back({"gem_" + std::to_string(gem.typeIndex + 1), gem.totalCount});
  reward.push_back({"coin", resultData.GetCoin});
  return reward;
}

Task Popup_BattleResult::coPresentation() {
  SoundManager* sound = SoundManager::Instance();
  co_await WaitSeconds{0.2f};
  // Only the target is set here; Update does the counting. A figure of 0 never starts to move, so
  // its label keeps the "0" from Present and its tween does not play.
  scoreValue.destValue = resultData.TotalScore;
  sound->Play("gem_Result_scorecount");
  co_await WaitSeconds{0.2f};
  distanceValue.destValue = resultData.Distance;
  sound->Play("gem_Result_scorecount");
  co_await WaitSeconds{0.2f};
  coinValue.destValue = resultData.GetCoin;
  SetText(labelBonusCoin, "+" + std::to_string(resultData.BonusCoin));
  if (labelBonusCoin) labelBonusCoin->gameObject()->SetActive(true);
  sound->Play("gem_Result_coincount");
  // Without boxes the presentation ends here, so the buttons appear while the coins are still
  // counting up.
  if (runData.stageBoxList.empty()) {
    SetActive(buttonRoot, true);
    m_presentationDone = true;
    co_await coAutoplayClose();
    co_return;
  }
  co_await WaitSeconds{0.5f};
  // A target below the current value is what sets the counter moving down in Update.
  boxCountValue.destValue = 0;
  co_await WaitSeconds{0.5f};
  // The box opens: the open picture with a little punch.
  if (resultBoxImage) resultBoxImage->SetSprite(std::string(OpenBoxSprite));
  if (resultBox) resultBox->transform()->SetLocalScale({1.2f, 1.2f, 1});
  co_await WaitSeconds{0.5f};
  if (resultBox) resultBox->transform()->SetLocalScale({1, 1, 1});
  if (goBoxRoot) EffectManager::Instance()->PlayEffect("Effect/Open_item", goBoxRoot);
  if (labelBoxCount) labelBoxCount->gameObject()->SetActive(false);
  SetActive(goGemRoot, true);
  co_await WaitSeconds{0.7f};
  sound->Play("gem_Result_boxopen_01");
  // The same kind may come several times; ShowGem adds the repeats up in one slot.
  for (const GemData& gem : m_gems) {
    ShowGem(gem);
    co_await WaitSeconds{0.05f};
  }
  for (size_t i = 0; i < labelBox.size() && i < gemSlot.size(); ++i)
    if (m_slotKind[i] >= 0) {
      EnableTweener(labelBox[i], true);
      PlayTweener(labelBox[i]);
    }
  SetActive(buttonRoot, true);
  // presentationDone() turns true a frame after the buttons are activated.
  co_await NextFrame{};
  m_presentationDone = true;
  co_await coAutoplayClose();
}

Task Popup_BattleResult::coAutoplayClose() {
  // The built-in player reads the result for a moment, then closes it.
  if (!LaunchOptions::Get().autoplay) co_return;
  // Real time, so the wait does not depend on the game's time scale. If the popup has been closed
  // meanwhile, m_closing makes the call below do nothing.
  co_await WaitRealSeconds{AutoplayCloseSeconds};
  OnClose();
}

void Popup_BattleResult::ShowGem(const GemData& gem) {
  int slot = SlotOfKind(gem.typeIndex);
  if (slot < 0) {
    // Slots are taken from the left in the order the kinds first appear, so every slot before this
    // one is already in use. The row layout below relies on that.
    auto free = std::find(m_slotKind.begin(), m_slotKind.end(), -1);
    if (free == m_slotKind.end()) return;  // cannot happen with a slot per kind
    slot = int(free - m_slotKind.begin());
    m_slotKind[size_t(slot)] = gem.typeIndex;
    SetActive(gemSlot[size_t(slot)], true);
    // Kinds past the first row's four open the second row; each row keeps
    // the slots it shows centred under the box.
    if (slot >= SlotsPerRow) SetActive(goGemRow2, true);
    const int first = slot < SlotsPerRow ? 0 : SlotsPerRow;
    const int inRow = slot - first + 1;
    for (int i = first; i <= slot; ++i) {
      if (!gemSlot[size_t(i)]) continue;
      Vec3 p = gemSlot[size_t(i)]->transform()->localPosition();
      // Spreads the row evenly around x = 0. With two slots shown they sit at -62 and 62, with
      // three at -124, 0 and 124, so the earlier ones must move each time a slot is added.
      p.x = (float(i - first) - float(inRow - 1) * 0.5f) * SlotSpacing;
      gemSlot[size_t(i)]->transform()->SetLocalPosition(p);
    }
    if (size_t(slot) < gemSlotToggle.size() && gemSlotToggle[size_t(slot)])
      gemSlotToggle[size_t(slot)]->Set(gem.typeIndex);
  }
  ValueData& v = gemSlotValue[size_t(slot)];
  // Restarts the half-second count for the new total. A slot showing 5 that receives 3 more counts
  // from 0 again, up to 8.
  v.deltaTime = 0;
  v.destValue += gem.totalCount;

  // A gem flies from the box into its slot.
  if (GameObject* fly = InstanceManager::Instance()->GetFromResources(GemSinglePath)) {
    fly->SetActive(true);
    // The flight's positions are offsets from goGemRoot's centre, so the gem has to be its child
    // for them to apply.
    GlobalUtils::SetParent(fly, goGemRoot);
    fly->transform()->SetLocalScale({1, 1, 1});
    if (StateToggle* t = fly->GetComponentInChildren<StateToggle>()) t->Set(gem.typeIndex);
    Vec3 from = LocalOffset(goBoxRoot, goGemRoot);
    Ref<GameObject> ref = fly;
    m_flying.push_back(ref);
    // The target is read every frame: a slot shown this frame has its
    // place only after its first layout.
    auto flight = [](Ref<GameObject> obj, Ref<GameObject> target, Ref<GameObject> root, Vec3 a) -> Task {
      const float duration = 0.35f;
      for (float t = 0; t < duration; t += Time::deltaTime()) {
        GameObject* g = obj.Get();
        if (!g) co_return;
        Vec3 b = LocalOffset(target.Get(), root.Get());
        float k = t / duration;
        // A straight line from box to slot plus a sine arc: the lift is 0 at both ends and 160
        // units halfway, at k = 0.5.
        Vec3 p{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k + 160 * std::sin(k * 3.14159f), 0};
        g->transform()->SetLocalPosition(p);
        co_await NextFrame{};
      }
      if (GameObject* g = obj.Get()) InstanceManager::Instance()->Return(g);
    };
    // Puts the gem at the box right away, so it is not seen where its last use left it.
    fly->transform()->SetLocalPosition(from);
    // Everything the flight needs is passed by value, because a coroutine keeps its parameters in
    // its own frame. Captures would belong to the local lambda, which is gone once ShowGem returns
    // while the flight goes on.
    StartTask(flight(ref, gemSlot[size_t(slot)], goGemRoot, from));
  }
  SoundManager::Instance()->Play("gem_Result_Jewelcount_0" + std::to_string(Random::Range(1, 5)));
}

void Popup_BattleResult::ReturnFlyingGems() {
  // A flight cut short (the popup closed mid-way) leaves its gem out.
  InstanceManager* pool = InstanceManager::Instance();
  // Landed gems stay in this list too, having already gone back to the pool by themselves; the
  // IsActivated check keeps them from being returned twice.
  for (const Ref<GameObject>& ref : m_flying)
    if (GameObject* g = ref.Get(); g && pool->IsActivated(g)) pool->Return(g);
  m_flying.clear();
}

void Popup_BattleResult::OnExit() { ReturnFlyingGems(); }

int Popup_BattleResult::SlotOfKind(int typeIndex) const {
  // typeIndex must not be negative: -1 would match the first free slot.
  for (size_t i = 0; i < m_slotKind.size(); ++i)
    if (m_slotKind[i] == typeIndex) return int(i);
  return -1;
}

// Moves one number along and returns true only in the frame it reaches its target, so the caller
// plays the tween once per count.
bool Popup_BattleResult::Count(ValueData& v, Label* label, const char* suffix, bool countDown) {
  bool moving = countDown ? v.destValue < v.curValue : v.curValue < v.destValue;
  if (!moving) return false;
  // Reaches 1 after half a second, whatever the size of the number. A score of 300 stands at 150
  // after 0.25 s.
  float k = std::min(1.0f, v.deltaTime * 2);
  float from = countDown ? float(v.originValue) : 0.0f;
  // Rounding down makes a count down arrive early: from 3 boxes it shows 0 once k passes two
  // thirds, and from a single box as soon as k is above 0.
  v.curValue = int(std::floor(from + (float(v.destValue) - from) * k));
  SetText(label, (countDown ? "x" : "") + std::to_string(v.curValue) + suffix);
  v.deltaTime += Time::deltaTime();
  return v.curValue == v.destValue;
}

void Popup_BattleResult::Update() {
  if (Count(scoreValue, labelScore, "")) PlayTweener(labelScore);
  if (Count(coinValue, labelCoin, "")) PlayTweener(labelCoin);
  // coinValue keeps the plain amount, and Count has just written that to the label, so the doubled
  // figure must be written after it on every frame.
  if (m_doubled) SetText(labelCoin, std::to_string(2 * coinValue.curValue));
  if (Count(distanceValue, labelDistance, "m")) PlayTweener(labelDistance);
  if (Count(boxCountValue, labelBoxCount, "", true)) PlayTweener(labelBoxCount);
  for (size_t i = 0; i < gemSlotValue.size(); ++i) {
    ValueData& v = gemSlotValue[i];
    // Skips finished slots as well as free ones, where both values are 0.
    if (v.curValue >= v.destValue) continue;
    float k = std::min(1.0f, v.deltaTime * 2);
    v.curValue = int(std::floor(float(v.destValue) * k));
    // Only the text is doubled; curValue must stay plain to be compared with destValue.
    if (i < labelBox.size()) SetText(labelBox[i], std::to_string(m_doubled ? v.curValue * 2 : v.curValue));
    v.deltaTime += Time::deltaTime();
  }
}

void Popup_BattleResult::EnableTweener(Label* label, bool on) {
  if (ReactiveTweener* t = TweenerOf(label)) t->SetEnabled(on);
}

void Popup_BattleResult::PlayTweener(Label* label) {
  if (ReactiveTweener* t = TweenerOf(label)) {
    t->SetEnabled(true);
    t->Play();
  }
}

void Popup_BattleResult::OnDoubleReward() {
  if (m_doubled) return;
  AdsManager* ads = AdsManager::Instance();
  ads->CheckDoubleChance();  // asked as the advertising rules want; the run decides
  // The ad reports back later, when the popup may no longer exist, so the callback holds a Ref and
  // checks it instead of keeping a bare pointer.
  Ref<Popup_BattleResult> self = this;
  ads->RunIngameDoubleAds(
      [self] {
        if (Popup_BattleResult* p = self.Get()) p->OnAdsReward_Double();
      },
      nullptr);
}

void Popup_BattleResult::OnAdsReward_Double() {
  // Once per result: a second report (or a second press) pays nothing.
  if (m_doubled) return;
  m_doubled = true;
  SetActive(adsButtonObj, false);
  SetActive(doubleObj, true);
  SetText(labelCoin, std::to_string(2 * resultData.GetCoin));
  // Uses the numbers reached so far; slots still counting are doubled by Update from here on.
  for (size_t i = 0; i < labelBox.size() && i < gemSlotValue.size(); ++i)
    SetText(labelBox[i], std::to_string(2 * gemSlotValue[i].curValue));
  // A result shown through Present alone gets the doubled figures on screen, but no payment.
  if (!m_settled) return;
  // Saved at once: a doubled reward must not depend on a later save point.
  if (AccountManager* account = AccountManager::Instance()) account->PayReward(Reward());
  AnalyticsManager::Instance()->Log("ads_double");
}

void Popup_BattleResult::OnClose() {
  // The button, the back key and autoplay all end up here; the flag, cleared only by Present, lets
  // the exit callback run once per result.
  if (m_closing) return;
  m_closing = true;
  SoundManager::Instance()->OK();
  if (exitBattleResult) exitBattleResult(isClearState);
  ClosePopup(false);
}

namespace {
// A namespace-scope object, so the registration happens during static initialisation. The strings
// are separate from the C++ names: renaming a member does not change the name it is registered
// under.
const TemplateTypeRegistrar<Popup_BattleResult, UIPopup> registrar("Popup_BattleResult", [](auto& type) {
  type.Field("labelTitle", &Popup_BattleResult::labelTitle)
      .Field("goRibbonClear", &Popup_BattleResult::goRibbonClear)
      .Field("goRibbonFail", &Popup_BattleResult::goRibbonFail)
      .Field("labelScoreCaption", &Popup_BattleResult::labelScoreCaption)
      .Field("labelDistanceCaption", &Popup_BattleResult::labelDistanceCaption)
      .Field("labelCoinCaption", &Popup_BattleResult::labelCoinCaption)
      .Field("labelScore", &Popup_BattleResult::labelScore)
      .Field("labelCoin", &Popup_BattleResult::labelCoin)
      .Field("labelBonusCoin", &Popup_BattleResult::labelBonusCoin)
      .Field("labelDistance", &Popup_BattleResult::labelDistance)
      .Field("labelScoreScale", &Popup_BattleResult::labelScoreScale)
      .Field("labelBoxCount", &Popup_BattleResult::labelBoxCount)
      .Field("labelDoubleReward", &Popup_BattleResult::labelDoubleReward)
      .Field("labelDoubled", &Popup_BattleResult::labelDoubled)
      .Field("labelEmptyBox", &Popup_BattleResult::labelEmptyBox)
      .Field("labelOK", &Popup_BattleResult::labelOK)
      .Field("labelBox", &Popup_BattleResult::labelBox)
      .Field("goGemRoot", &Popup_BattleResult::goGemRoot)
      .Field("goGemRow2", &Popup_BattleResult::goGemRow2)
      .Field("goBoxRoot", &Popup_BattleResult::goBoxRoot)
      .Field("buttonRoot", &Popup_BattleResult::buttonRoot)
      .Field("adsButtonObj", &Popup_BattleResult::adsButtonObj)
      .Field("doubleObj", &Popup_BattleResult::doubleObj)
      .Field("emptyResultBox", &Popup_BattleResult::emptyResultBox)
      .Field("resultBox", &Popup_BattleResult::resultBox)
      .Field("resultBoxImage", &Popup_BattleResult::resultBoxImage)
      .Field("gemSlot", &Popup_BattleResult::gemSlot)
      .Field("gemSlotToggle", &Popup_BattleResult::gemSlotToggle)
      .Handler("OnClose", &Popup_BattleResult::OnClose)
      .Handler("OnDoubleReward", &Popup_BattleResult::OnDoubleReward)
      .Handler("OnAds", &Popup_BattleResult::OnAds);
});
}  // namespace
