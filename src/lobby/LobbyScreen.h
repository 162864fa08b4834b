#pragma once

#include <memory>
#include <vector>

#include "account/MissionManager.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "lobby/LobbyServiceUser.h"
#include "ui/ScreenBase.h"

class ActorCostume;
class Button;
class GameObject;
class HousingItem;
class ItemIcon;
class Label;
class LobbyBG;
class LobbyBoxes;
class Popup_InGameTalkBox;
class RectTransform;
class ScrollList;
class StateToggle;
class StageItem;

// The screen between runs: the top bar (best score, score multiplier,
// coins), three menus (main, housing, costume) over the house picture and
// the characters, and the stage list with its three difficulty tabs. A tap
// on a stage row starts a run of it (of its child stage once it is cleared).
// The chosen tab is kept in "Stage_Diff" across launches.
//
// The world part of the lobby (the backdrop LobbyBG, the house, "player_root"
// in the worn costume and the two companions) is taken while loading and
// given back when the screen is left; the canvas holds only the interface.
//
// Lobby tutorial (tutorialStep), entered when the house was never upgraded:
//   1  OnEnter: dimmer, main-menu group 0 only, the housing talk box
//   2  housing menu opened: the level-up talk box; the menu cannot be closed
//   3  first level-up: back to main with group 1, the battle-start talk box
//   0  play pressed (or housing opened again): talk box closed
//
// Frame by frame after a stage row is tapped (coStartStage, scaled time):
//   t = 0     the list closes, the main menu hides, "UI_all_gamestart" plays
//   t = 2.5 s the background shadow hides
//   t = 3.0 s every popup hides and the game screen is asked for
// The task belongs to the screen object and stops if the screen is left.
class LobbyScreen : public ScreenBase, public LobbyServiceUser {
 public:
  enum class Difficulty : int { HARD = 0, NORMAL = 1, Infinity = 2 };
  enum class Menu : int { main = 0, housing = 1, costume = 2 };
  static constexpr const char* PrefStageDiff = "Stage_Diff";
  static constexpr const char* StageItemPath = "UI/Prefab/StageItem";
  static constexpr const char* HousingItemPath = "UI/Prefab/HousingItem";
  static constexpr const char* TobbinPath = "Char/Tobb/Tobb_Lobby";
  static constexpr const char* TaviPath = "Char/Tavi/Tq_Lobby";
  static constexpr const char* PlayerRootName = "player_root";
  static constexpr float StageRowPitch = 176;
  static constexpr float HousingRowPitch = 150;
  // Seconds of scaled time of the multiplier celebration's flight.
  static constexpr float ScoreScaleFlight = 1.5f;

  // World placement of the characters (world units).
  static inline const Vec3 PlayerMainLobbyPos = {0, -2.4f, 0};
  static inline const Vec3 PlayerEquipLobbyPos = {0, 1.2f, 0};
  static inline const Vec3 CharacterMainLobbyScale = {0.68f, 0.68f, 0.68f};
  static inline const Vec3 CharacterEquipLobbyScale = {0.8f, 0.8f, 0.8f};
  static inline const Vec3 tobbinLobbyPos = {2.03f, -4.57f, 0};
  static inline const Vec3 taviLobbyPos = {-2.38f, -4.57f, 0};
  // Where the housing menu puts the player: out of view.
  static inline const Vec3 PlayerHiddenPos = {0, 1000, 0};

  LobbyScreen();
  ~LobbyScreen() override;

  Label* labelScore = nullptr;
  Label* labelScoreScale = nullptr;
  Label* labelScoreScaleEvent = nullptr;  // the highlighted multiplier of the celebration
  Label* labelCoin = nullptr;
  GameObject* mainMenuRoot = nullptr;
  GameObject* scoreUIRoot = nullptr;  // top bar: best score and multiplier
  GameObject* pauseUIRoot = nullptr;  // top bar: coins, settings and missions
  std::vector<GameObject*> goContents;   // by Menu
  std::vector<GameObject*> mainMenuObj;  // the three main-menu button groups
  GameObject* goCostumeBack = nullptr;
  GameObject* tutorialBG = nullptr;  // the tutorial dimmer
  GameObject* goStageRoot = nullptr;  // the stage list panel
  GameObject* goMissionBadge = nullptr;  // shown while a mission reward waits
  RectTransform* stageContent = nullptr;
  RectTransform* housingContent = nullptr;
  ScrollList* housingScrollView = nullptr;
  std::vector<Label*> labelGemValue;         // housing menu: gem_1 ... gem_5
  std::vector<Label*> labelCostumeGemValue;  // costume menu: gem_1 ... gem_4, gem_6
  std::vector<StateToggle*> tabToggles;  // by Difficulty; look 0 on, 1 off
  std::vector<Label*> tabLabels;         // by Difficulty

  Menu menuState = Menu::main;
  int tutorialStep = 0;
  int stageDifficulty = int(Difficulty::NORMAL);

  // The costume menu (its content is goContents[costume]).
  static constexpr const char* ItemIconPath = "UI/Prefab/ItemIcon";
  static constexpr float ItemIconPitch = 196;
  RectTransform* scrollContent = nullptr;          // parent of the costume icons
  ScrollList* scrollView = nullptr;                // the costume list (horizontal)
  ScrollList* stageScrollView = nullptr;           // the stage list (vertical)
  std::vector<Button*> costumePageButton;          // 0 towards the end, 1 towards the start
  std::vector<Button*> stagePageButton;

  Task OnLoading() override;
  void OnEnter() override;
  void OnExit() override;
  // Main menu: closes the stage list if open, else asks whether to quit.
  // Housing: back to main (not while the tutorial waits for a level-up).
  // Costume: closes the costume menu.
  void OnAndroidEscape() override;

  // The menu switch (a Menu as the argument): contents, background, house,
  // top-bar parts and where the player stands; advances the tutorial.
  void OnValueChanged(int index);
  void OnCloseHousing();
  // A housing row paid a level for `groupId`: tutorial, analytics, back to
  // main, the upgrade celebration, save.
  void HousingLevelUp(int groupId);
  void RefreshHousingItem();
  // Dresses the player character (ActorCostume::EquipAll) and fits the new
  // skeleton to the lobby's drawing scale and order.
  void DressPlayer(const std::vector<int>& list, bool exceptSkin, int defaultCostumeId);
  // A touch on the player character: it counts towards the next lucky box
  // (none when the press went to a box lying over the character).
  void OnTouchPlayer();
  // A touch on a companion (0 Tobbin, 1 Tavi): its touch animation.
  void OnTouchCompanion(int which);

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
  //   close:  OnCloseCharacter: the worn costume again, the try-on dropped,
  //           back to the main menu
  // OpenCostumeMenu is the menu switch to the costume menu.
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
  // Lucky boxes and advertisement boxes (the work is LobbyBoxes').
  // A box pays: reward type 1 (touch box) or 2 (after an advertisement).
  void OnGetLuckyBox(int type, GameObject* go);
  // A tapped advertisement box opens the gift popup before its advertisement.
  void RunAds(int type, GameObject* go);
  void ReturnPopupItem(GameObject* go);
  LobbyBoxes* Boxes() const;
  // Whether `control` is one of the main menu's touch areas over the world
  // (the character, the companions): a lucky box under the press wins.
  bool IsWorldTouchArea(const GameObject* control) const;
  // The content root of the menu shown (the reward label goes there).
  GameObject* CurrentContent() const;

  bool StageListOpen() const;
  bool Starting() const { return m_starting; }
  // The rows currently shown, top first.
  std::vector<StageItem*> StageRows() const;
  std::vector<HousingItem*> HousingRows() const;
  // The lobby's world part while loaded (else null).
  LobbyBG* Background() const;
  GameObject* PlayerRoot() const { return playerRoot.Get(); }
  GameObject* TobbinRoot() const { return tobbinRoot.Get(); }
  GameObject* TaviRoot() const { return taviRoot.Get(); }
  ActorCostume* PlayerCostume() const { return playerCostume.get(); }
  // The tutorial talk box while it is open.
  Popup_InGameTalkBox* TalkBox() const;
  bool ScoreScaleCelebrating() const { return m_scoreScale.IsRunning(); }
  // House levels bought since the lobby was last loaded.
  int LevelUpsThisVisit() const { return m_levelUps; }

  // Which stages a tab lists, in display order. Endless tab: endless stages by
  // difficulty, highest first. Other tabs: that difficulty's stages, cleared
  // first once anything at all is cleared, else by row id. Event stages
  // (event_type 2000) only once the ending stage is cleared.
  static std::vector<const MissionManager::MissionStageData*> StageOrder(
      const std::vector<MissionManager::MissionStageData>& list, int difficulty, bool endingCleared);

 private:
  Task coStartStage();
  Task coHousingEvent(int groupId);
  Task coScoreScale();
  void ReturnStageRows();
  void ReturnHousingRows();
  void ReturnItemIcons();
  void LoadWorld();
  void ReleaseWorld();
  void ShowCompanions(bool value);
  void FitPlayerVisual();
  void RefreshGems();
  void CloseTalkBox();

  std::vector<Ref<GameObject>> goItemPool;

  std::vector<Ref<GameObject>> goStageItemPool;
  std::vector<Ref<GameObject>> goHousingItemPool;
  Ref<GameObject> bgObj;
  Ref<GameObject> playerRoot;
  Ref<GameObject> tobbinRoot;
  Ref<GameObject> taviRoot;
  Ref<GameObject> m_energy;  // the celebration's flying effect while it flies
  std::unique_ptr<ActorCostume> playerCostume;
  TaskHandle m_startTask;
  TaskHandle m_housingEvent;
  TaskHandle m_scoreScale;
  int m_levelUps = 0;
  bool m_starting = false;
};
