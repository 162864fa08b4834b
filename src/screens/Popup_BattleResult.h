#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/TemplateRegistry.h"
#include "run/BattleResultData.h"
#include "ui/UIPopup.h"

class Image;
class Label;
class ReactiveTweener;
class StateToggle;

// What the result needs from the finished run beside its figures.
struct BattleResultRun {
  int stageIndex = 0;             // the stage the run was played and reported under
  std::vector<int> stageBoxList;  // hero id of every box collected, in order
  int perfectCount = 0;           // PERFECT smashes of the run
};

// The popup that ends every run, cleared or failed. Set settles the run at
// once (boxes opened into gems, coins and gems paid, best score and stage
// values recorded, a local save), so closing early loses nothing; then a
// timed presentation counts the figures up with sounds and flies the gems
// into their slots. The reward can be doubled once. One pooled instance
// serves every run; Set resets everything it shows.
//
// Presentation (scaled time, from Set):
//   0.0 s  nothing moves
//   0.2 s  score counts up (0.5 s), sound
//   0.4 s  distance counts up, sound
//   0.6 s  coins count up, "+bonus" shown, sound; no box: buttons, end
//   1.1 s  the box counter counts down
//   1.6 s  the box opens
//   2.1 s  burst effect, gem slots shown
//   2.8 s  box-open sound, one gem every 0.05 s into its slot
//   then   slot tweens play, buttons shown
// With --autoplay the built-in player closes it 1.5 s after the buttons show.
class Popup_BattleResult : public UIPopup {
 public:
  static constexpr int MaxGemKinds = 6;
  static constexpr float SlotSpacing = 124;  // canvas units between slot centres in a row
  static constexpr int SlotsPerRow = 4;
  // With --autoplay the result closes itself this long after its buttons show (real time).
  static constexpr float AutoplayCloseSeconds = 1.5f;
  static constexpr const char* OpenBoxSprite = "UI/Sprites/box_open";
  static constexpr const char* GemSinglePath = "UI/Prefab/ResultGem";

  // One animated number.
  struct ValueData {
    int destValue = 0;
    int curValue = 0;
    int originValue = 0;
    float deltaTime = 0;
    void Reset() { *this = ValueData{}; }
  };
  // One opened box: its gem kind (0..5 for gem_1..gem_6) and amount.
  struct GemData {
    int typeIndex = 0;
    int totalCount = 0;
  };

  // Template fields.
  Label* labelTitle = nullptr;
  GameObject* goRibbonClear = nullptr;
  GameObject* goRibbonFail = nullptr;
  Label* labelScoreCaption = nullptr;
  Label* labelDistanceCaption = nullptr;
  Label* labelCoinCaption = nullptr;
  Label* labelScore = nullptr;
  Label* labelCoin = nullptr;
  Label* labelBonusCoin = nullptr;
  Label* labelDistance = nullptr;
  Label* labelScoreScale = nullptr;
  Label* labelBoxCount = nullptr;
  Label* labelDoubleReward = nullptr;
  Label* labelDoubled = nullptr;
  Label* labelEmptyBox = nullptr;
  Label* labelOK = nullptr;
  std::vector<Label*> labelBox;  // one per gem slot
  GameObject* goGemRoot = nullptr;
  GameObject* goGemRow2 = nullptr;  // the second row of slots (kinds 5 and 6)
  GameObject* goBoxRoot = nullptr;
  GameObject* buttonRoot = nullptr;
  GameObject* adsButtonObj = nullptr;
  GameObject* doubleObj = nullptr;
  GameObject* emptyResultBox = nullptr;
  GameObject* resultBox = nullptr;
  Image* resultBoxImage = nullptr;
  std::vector<GameObject*> gemSlot;
  std::vector<StateToggle*> gemSlotToggle;

  // The game screen's leave-the-run step, set by the screen that opened the
  // popup: called by OnClose with whether the stage was cleared.
  std::function<void(bool isEvent)> exitBattleResult;

  // Settles the run and starts the presentation.
  void Set(const BattleResultData& result, bool isClear, const BattleResultRun& run);
  // The presentation alone, of gems already drawn: nothing is paid or saved
  // (the developer gallery).
  void Present(const BattleResultData& result, bool isClear, const BattleResultRun& run, std::vector<GemData> gems);

  void OnClose();
  void OnDoubleReward();
  void OnAds() {}
  void OnAndroidEscape() override { OnClose(); }
  void OnExit() override;

  const std::vector<GemData>& getGemList() const { return m_gems; }
  // The slot showing gem kind `typeIndex`, or -1.
  int SlotOfKind(int typeIndex) const;
  const ValueData& slotValue(int slot) const { return gemSlotValue[size_t(slot)]; }
  const ValueData& scoreValueData() const { return scoreValue; }
  const ValueData& coinValueData() const { return coinValue; }
  bool presentationDone() const { return m_presentationDone; }
  bool doubled() const { return m_doubled; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Task coPresentation();
  Task coAutoplayClose();
  // What the run paid (coins and each opened gem), for the doubled reward.
  std::vector<AccountManager::TokenAmount> Reward() const;
  void OnAdsReward_Double();
  void ShowGem(const GemData& gem);
  void ReturnFlyingGems();
  static bool Count(ValueData& v, Label* label, const char* suffix, bool countDown = false);
  static void PlayTweener(Label* label);
  static void EnableTweener(Label* label, bool on);

  BattleResultData resultData;
  BattleResultRun runData;
  bool isClearState = false;
  std::vector<GemData> m_gems;
  ValueData scoreValue, coinValue, distanceValue, boxCountValue;
  std::vector<ValueData> gemSlotValue;
  std::vector<int> m_slotKind;            // gem kind per slot; -1 free
  std::vector<Ref<GameObject>> m_flying;  // gems taken from the pool for a flight
  SpriteRef m_closedBoxSprite;
  TaskHandle m_task;
  bool m_presentationDone = false;
  bool m_doubled = false;
  bool m_settled = false;  // paid into the account (not a gallery sample)
  bool m_closing = false;
};
