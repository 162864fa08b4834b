#pragma once

#include <map>

#include "core/SetUpSingleton.h"
#include "platform/Ref.h"

class GameObject;
class HousingImage;

// The house behind the lobby characters: five parts (housing groups 1 ... 5)
// upgraded level by level. The total level plus one multiplies every run's
// score. The levels are derived from the save record (AccountManager's
// house levels) and written back into it after every level-up; the picture
// exists while the lobby shows it. Set up with the account
// (AccountManager::SetUp); main thread only.
class HousingManager : public SetUpSingleton<HousingManager> {
 public:
  // The house picture, a built-in template of the instance pool.
  static constexpr const char* HousingRootPath = "Map/HousingRoot2D";
  // Groups 1 ... PartCount are the parts the record saves and the picture shows.
  static constexpr int PartCount = 5;

  int TotalLevel() const { return totalLevel; }
  float ScoreScale() const { return static_cast<float>(totalLevel + 1); }
  // Level of the group; 0 for a group without one.
  int GetLevel(int group_id) const;
  // Number of rows of the group in the housing table: its highest level (0 when none).
  int GetMaxLevel(int group_id) const;
  // Sum of all part levels.
  int GetTotalLevel() const;
  // One level more for the group: false, changing nothing, at its highest
  // level. Counts one housing_lv mission and copies the levels into the
  // record; the caller pays before and saves after.
  bool AddLevel(int group_id);
  // Copies the levels of groups 1 ... 5 into the record (no store write).
  void SaveDataHousingLevel();
  // Rebuilds the levels from the record's house: each part's saved level,
  // a level above the group's highest lowered to it (in the record too) and
  // logged, a negative one read as 0. Run whenever the record is replaced,
  // so a data reset or a download never keeps the levels of the record before.
  void LoadHousingLevelBySaveData();

  // Takes the house picture from the instance pool (once) and shows every
  // part at its level. False, logged, when the template is missing.
  bool LoadHousing();
  // Shows part `groupId` at its level; with `isUpgrade` the part plays its
  // upgrade animation and effect. Other groups and no picture: nothing.
  void RefreshImage(int groupId, bool isUpgrade);
  void Show(bool value);
  // Gives the picture back to the instance pool.
  void Release();
  // The picture while loaded, else nullptr.
  HousingImage* Image() const;

 private:
  std::map<int, int> lvList;  // housing group -> level
  int totalLevel = 0;
  Ref<GameObject> housingRoot;  // pooled; the pool may take it back with a scene change
};
