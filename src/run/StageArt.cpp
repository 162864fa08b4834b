/*
 * Gathers the names of images a stage may draw and has the texture cache make them ahead of time.
 * Collect starts from the stage's map, the fixed templates, the costumes and the hero table, and
 * follows strings from template to template and into skeleton files. Two lists travel through the
 * whole walk: `art` collects the image names found, and `seen` holds the files already entered, so
 * shared or circular references are walked once. Prepare then adds the scene's current sprites and
 * passes the list on.
 */
#include "run/StageArt.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "data/costumeRow.h"
#include "data/game_parameterRow.h"
#include "data/heroRow.h"
#include "data/stage_rewardRow.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "run/BattleManager.h"
#include "run/EnemyActor.h"

namespace {
// Templates the run makes by a name written in its code, not in a table.
constexpr const char* FixedTemplates[] = {BattleManager::PlayerTemplate,
                                          BattleManager::DistanceLabelTemplate,
                                          BattleManager::FinishLineTemplate,
                                          EnemyActor::BreakableTemplate,
                                          "UI/Prefab/BlinkObject",
                                          "Effect/Character",
                                          "Effect/Dash1",
                                          "Effect/Dash1_hit",
                                          "Effect/ef_PowerDash",
                                          "Effect/PowerDash1",
                                          "Effect/ef_Barrier",
                                          "Effect/ef_LostCoin",
                                          "Effect/ef_Crash_item",
                                          "Effect/Coin_B",
                                          "Effect/Coin_S",
                                          "Effect/ef_GetBox",
                                          "Effect/screen_effect_01",
                                          "Effect/ef_BgTrail",
                                          "Effect/ef_Fog",
                                          "Char/Etc/vacuum",
                                          "UI/Prefab/GameScreen",
                                          "UI/Prefab/GameLabel",
                                          "UI/Prefab/GameLabel_Side",
                                          "UI/Prefab/Popup_BattleResult",
                                          "UI/Prefab/Popup_InGameTalkBox",
                                          "UI/Prefab/Popup_ReplayBattle",
                                          "UI/Prefab/ResultGem"};

// Tests for Resources/<path>.json, so "Effect/Dash1" counts only if Effect/Dash1.json exists
// there. Any text can arrive here, so empty and overlong strings are turned away before the disk
// is asked.
bool IsTemplate(const std::string& path) {
  return !path.empty() && path.size() < 256 &&
         Files::Exists(Files::Join(Files::Join(Files::PackageDir(), "Resources"), path + ".json"));
}

// Keeps the list free of duplicates and in the order of first discovery.
void Add(std::vector<std::string>& list, std::string value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

// Strings that name no template end here quietly, since the walk offers every string field it
// can't place otherwise, such as a label's text.
void WalkPath(const std::string& path, std::vector<std::string>& art, std::vector<std::string>& seen) {
  if (path.empty() || std::find(seen.begin(), seen.end(), path) != seen.end() || !IsTemplate(path)) return;
  // Marked before the walk goes in: two templates that name each other would otherwise recurse
  // without end.
  seen.push_back(path);
  if (const Template* t = TemplateLibrary::Get().LoadFromResources(path)) StageArt::Walk(*t, art, seen);
}

// Declared ahead because it and WalkSkeleton call each other.
void WalkValue(const nlohmann::json& v, std::vector<std::string>& art, std::vector<std::string>& seen);

// A costume's skeleton file names its attachments' images; a file that is
// missing or not JSON is left to the skeleton's own loader to report.
void WalkSkeleton(const std::string& path, std::vector<std::string>& art, std::vector<std::string>& seen) {
  if (std::find(seen.begin(), seen.end(), path) != seen.end()) return;
  seen.push_back(path);
  std::string text;
  if (!Files::ReadFile(Files::Join(Files::Join(Files::PackageDir(), "Resources"), path), text,
                       TextureCache::MaxFileBytes))
    return;
  // With exceptions off, bad JSON gives a discarded value, which the next line skips.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_discarded()) WalkValue(doc, art, seen);
}

void WalkValue(const nlohmann::json& v, std::vector<std::string>& art, std::vector<std::string>& seen) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty() || s.size() > 1024) return;
    // Only the art test uses the name without its extension. The skeleton and template branches
    // need the string as written: "Char/Costume/quibster.skeleton" is tested as
    // "Char/Costume/quibster" and, if that is no art, opened under its full name.
    std::string path(TextureCache::WithoutExtension(s));
    if (TextureCache::IsArt(path))
      Add(art, path);
    else if (s.ends_with(".skeleton"))
      WalkSkeleton(s, art, seen);
    else
      WalkPath(s, art, seen);
  } else if (v.is_array() || v.is_object()) {
    // For an object this visits the values only, so an image named just by a key is not found.
    for (const auto& item : v) WalkValue(item, art, seen);
  }
}

// Goes through the fields of every component on the node, then does the same for its children, so
// nested objects count as well.
void WalkNode(const TemplateNode& node, std::vector<std::string>& art, std::vector<std::string>& seen) {
  for (const auto& component : node.components)
    for (const auto& [field, value] : component.fields) WalkValue(value, art, seen);
  for (const auto& child : node.children) WalkNode(*child, art, seen);
}
}  // namespace

void StageArt::Walk(const Template& root, std::vector<std::string>& art, std::vector<std::string>& seen) {
  WalkNode(root.root(), art, seen);
}

std::vector<std::string> StageArt::Collect(int stage) {
  std::vector<std::string> art, seen;
  TableManager* tables = TableManager::Instance();
  // The default map stays when the stage has no reward row or its row names no background.
  std::string map = BattleManager::DefaultMap;
  if (const stage_rewardRow* reward = tables->stage_rewardList.GetRow(stage))
    if (!reward->bg_filename.empty()) map = reward->bg_filename;
  WalkPath(map, art, seen);
  for (const char* path : FixedTemplates) WalkPath(path, art, seen);
  std::vector<int> costumes;
  // Without an account only the default costume is added. It may also be among the equipped ones;
  // the second walk of the same file then ends at once.
  if (const AccountManager* account = AccountManager::Instance()) costumes = account->PlayerEquipList();
  if (const game_parameterRow* p = tables->game_parameterList.GetRow(1))
    costumes.push_back(p->quibster_default_costume);
  for (int id : costumes)
    if (const costumeRow* row = tables->costumeList.GetRow(id)) WalkPath(row->filename, art, seen);
  // Every hero row is walked, whatever the stage, so the result covers more than one stage's
  // actors.
  for (const heroRow& hero : tables->heroList.Data) {
    WalkPath(hero.rsc, art, seen);
    WalkPath(hero.get_effect, art, seen);
  }
  return art;
}

// Without a running engine only the collected names are prepared. A sprite that the walk has
// already found is not added twice.
int StageArt::Prepare(int stage) {
  std::vector<std::string> art = Collect(stage);
  // What the scene shows already, as drawn: a map's stacked layers are one picture.
  if (Engine* engine = Engine::Current())
    for (const auto& root : engine->scene().roots())
      for (const SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>())
        if (!sprite->sprite().empty()) Add(art, sprite->sprite());
  return TextureCache::Prepare(art);
}
