#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/TimeHolds.h"

class ActorCostume;
class Animator;
class GameObject;
class Label;
class Skin;
class SkeletonAnimation;

// The character tool (--char-tool): the behaviour of its own preview scene,
// in place of the game. It shows every costume of the costume table on the
// player character, one at a time, with the skins of its skeleton combined
// on layer 0, and plays any animation of it through the costume's state
// machine. Keys: Up/Down the costume, Left/Right the animation (played at
// once), Space plays it again, +/- or the mouse wheel zoom; the template's
// buttons do the same and add a chosen skin to layer 0. Nothing is saved.
//
//   first frame:  the tables load (a task); then OnLoading dresses costume 1 of the table
//   every frame:  keys, then the play-time line of the state last played
class CharToolScript : public Component {
 public:
  static constexpr int LayerSlots = 2;
  static constexpr float MinZoom = 0.25f, MaxZoom = 4.0f, ZoomStep = 1.25f;
  static constexpr float SlowTimeScale = 0.3f;  // the "1" button; "2" is normal speed
  static constexpr const char* TemplatePath = "UI/Prefab/CharTool";
  static constexpr const char* HelpLine =
      "Up/Down costume   Left/Right animation   Space replay   +/- or wheel zoom";

  // One skin of layer 0 in the combined skin; `skinData` belongs to the
  // layer's skeleton data, which outlives the costume shown.
  struct CharData {
    std::string skinName;
    const Skin* skinData = nullptr;
  };
  // A choice list: its entries and the chosen one.
  struct Choice {
    std::vector<std::string> options;
    int value = 0;
    const std::string* Chosen() const;
    void Step(int delta);  // wraps around
  };
  // One skeletal animation layer of the preview character and its state
  // machine; both empty for an empty slot.
  struct Layer {
    Ref<SkeletonAnimation> skeleton;
    Ref<Animator> animator;
  };

  // The tool's scene in place of the boot routine, when --char-tool asks
  // for it: false otherwise. Fails the run when its template is missing.
  static bool StartIfWanted();
  // The tool's scene from its template; null (the run failed) without one.
  static CharToolScript* Open();

  // Template fields: one label and one choice list per layer slot.
  std::vector<Label*> layerText;
  std::vector<GameObject*> layerDropdown;
  std::vector<Label*> layerChoiceText;
  Label* costumeText = nullptr;
  Label* animationText = nullptr;
  Label* playTimeText = nullptr;
  Label* helpText = nullptr;

  std::vector<int> EquipList;
  std::vector<CharData> charDataList;
  Layer layer[LayerSlots];
  Choice layerDropdownChoice[LayerSlots];
  Choice animationDropdown;

  CharToolScript();
  ~CharToolScript() override;

  void OnLoading();
  // Adds the chosen skin of layer `index` to layer 0's combined skin (last).
  void OnSkinAdd(int index);
  void OnPlayAnimation();
  // Logs "SelectedSkin" and the skin's name.
  void SelectedSkin(const Skin& skin);

  // Button handlers.
  void OnNextCostume() { StepCostume(1); }
  void OnPrevCostume() { StepCostume(-1); }
  void OnNextAnimation() { StepAnimation(1); }
  void OnPrevAnimation() { StepAnimation(-1); }
  void OnNextSkin(int index) { StepSkin(index, 1); }
  void OnPrevSkin(int index) { StepSkin(index, -1); }
  void OnZoomIn() { Zoom(ZoomStep); }
  void OnZoomOut() { Zoom(1 / ZoomStep); }
  // 1: slow (0.3), 2: normal speed.
  void OnTimeScale(int button);

  void StepCostume(int delta);
  void StepAnimation(int delta);
  void StepSkin(int index, int delta);
  void Zoom(float factor);

  // What is shown: the costume table id, the animation chosen, the zoom.
  int CostumeId() const;
  const std::string* AnimationName() const { return animationDropdown.Chosen(); }
  float zoom() const { return m_zoom; }
  const std::string& currentStateName() const;
  bool loaded() const { return m_loaded; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Task coStart();
  void ShowCostume();
  void FillLayers();
  void RebuildCombined();
  void ShowLabels();

  std::unique_ptr<ActorCostume> actorCostume;
  Ref<GameObject> m_player;
  Ref<Animator> m_lastPlayed;
  std::vector<int> m_costumeIds;  // the costume table's ids, table order
  int m_costumeIndex = 0;
  float m_zoom = 1;
  bool m_loaded = false;
  TimeHolds::Scoped m_timeScale;
};
