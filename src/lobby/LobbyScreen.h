#pragma once

#include <memory>
#include <vector>

#include "account/MissionManager.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/ScreenBase.h"

class ActorCostume;
class Button;
class GameObject;
class ItemIcon;
class Label;
class ScrollList;
class RectTransform;
class StateToggle;
class StageItem;

// The screen between runs: the top bar (best score, score multiplier,
// coins), the play button and the stage list with its three difficulty tabs.
// A tap on a stage row starts a run of it (of its child stage once it is
// cleared). The chosen tab is kept in "Stage_Diff" across launches.
//
// Frame by frame after a stage row is tapped (coStartStage, scaled time):
//   t = 0     the list closes, the main menu hides, "UI_all_gamestart" plays
//   t = 2.5 s the background shadow hides
//   t = 3.0 s every popup hides and the game screen is asked for
// The task belongs to the screen object and stops if the screen is left.
class LobbyScreen : public ScreenBase {
 public:
  enum class Difficulty : int { HARD = 0, NORMAL = 1, Infinity = 2 };
  static constexpr const char* PrefStageDiff = "Stage_Diff";
  static constexpr const char* StageItemPath = "UI/Prefab/StageItem";
  static constexpr float StageRowPitch = 176;

  LobbyScreen();
  ~LobbyScreen() override;

  Label* labelScore = nullptr;
  Label* labelScoreScale = nullptr;
  Label* labelCoin = nullptr;
  GameObject* mainMenuRoot = nullptr;
  GameObject* goStageRoot = nullptr;  // the stage list panel
  GameObject* bgShadow = nullptr;
  GameObject* goMissionBadge = nullptr;  // shown while a mission reward waits
  RectTransform* stageContent = nullptr;
  std::vector<StateToggle*> tabToggles;  // by Difficulty; look 0 on, 1 off
  std::vector<Label*> tabLabels;         // by Difficulty

  int stageDifficulty = int(Difficulty::NORMAL);

  // The costume menu.
  static constexpr const char* ItemIconPath = "UI/Prefab/ItemIcon";
  static constexpr float ItemIconPitch = 196;
  GameObject* goCostumeRoot = nullptr;             // the costume menu's content
  GameObject* goCostumeBack = nullptr;             // its back button
  RectTransform* scrollContent = nullptr;          // parent of the costume icons
  ScrollList* scrollView = nullptr;                // the costume list (horizontal)
  ScrollList* stageScrollView = nullptr;           // the stage list (vertical)
  std::vector<Label*> labelCostumeGemValue;        // gem_1 ... gem_4 and gem_6
  std::vector<Button*> costumePageButton;          // 0 towards the end, 1 towards the start
  std::vector<Button*> stagePageButton;
  // The character "player_root" and its look; owned by the screen while it is shown.
  Vec3 PlayerMainLobbyPos{0, -2.4f, 0};
  Vec3 PlayerEquipLobbyPos{0, 1.2f, 0};
  Vec3 CharacterMainLobbyScale{0.68f, 0.68f, 0.68f};
  Vec3 CharacterEquipLobbyScale{0.8f, 0.8f, 0.8f};
  GameObject* playerRoot = nullptr;
  std::unique_ptr<ActorCostume> playerCostume;

  Task OnLoading() override;
  void OnEnter() override;
  void OnExit() override;
  // Main menu: closes the stage list if open, else asks whether to quit.
  void OnAndroidEscape() override;

  // The play button: opens the stage list on the stored tab.
  void GameStart();
  // A difficulty tab (its index as the argument): selects, stores, rebuilds.
  void OnSelectTab(int difficulty);
  void OnCloseStage();
  void OnClickStage(int stageId);
  // The top bar's buttons: the mission list (rewards are paid from it) and the settings.
  void OnMissionSelected();
  void OnGetMissionReward(int type);
  void OnSetting();
  void RefreshTop();
  void RefreshStage(bool isOn);

  // The costume menu, frame by frame (main thread, input phase):
  //   open:   RefreshCharacter fills the list (owned first), gems 1-4 and 6
  //   tap:    OnItemIconClick: an owned costume is worn and saved; any other
  //           is only tried on (nothing saved)
  //   buy:    OnItemBuy (the icon has checked the balances): paid, owned,
  //           saved, the list rebuilt and scrolled to the costume's new place
  //   close:  OnCloseCharacter: the worn costume again, the try-on dropped
  void OpenCostumeMenu();
  void RefreshCharacter();
  void OnItemIconClick(int id);
  void OnItemBuy(int item_id);
  void OnCloseCharacter();
  // Page buttons: +1 a page on, -1 a page back.
  void OnCostumePage(int direction);
  void OnStagePage(int direction);
  void OnCostumeScrollValueChanged(float value);
  void OnStageScrollValueChanged(float value);
  bool CostumeMenuOpen() const;
  // The icons currently shown, in list order.
  std::vector<ItemIcon*> CostumeIcons() const;

  bool StageListOpen() const;
  bool Starting() const { return m_starting; }
  // The rows currently shown, top first.
  std::vector<StageItem*> StageRows() const;

  // Which stages a tab lists, in display order. Endless tab: endless stages by
  // difficulty, highest first. Other tabs: that difficulty's stages, cleared
  // first once anything at all is cleared, else by row id. Event stages
  // (event_type 2000) only once the ending stage is cleared.
  static std::vector<const MissionManager::MissionStageData*> StageOrder(
      const std::vector<MissionManager::MissionStageData>& list, int difficulty, bool endingCleared);

 private:
  Task coStartStage();
  void ReturnStageRows();
  void ReturnItemIcons();
  void RefreshCostumeGems();
  // Dresses the character in `list` (the default costume when it is empty).
  void Dress(const std::vector<int>& list, bool exceptSkin, int defaultCostumeId);

  std::vector<Ref<GameObject>> goItemPool;

  std::vector<Ref<GameObject>> goStageItemPool;
  TaskHandle m_startTask;
  bool m_starting = false;
};
