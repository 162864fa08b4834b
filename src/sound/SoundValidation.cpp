/*
 * Checks the sound data before play and collects the problems as text. The short overload makes
 * sure the asset catalogue is loaded, then passes the live tables and a bundle lookup to the
 * explicit one. That one walks the sound rows, the played keys and the hero rows, and carries on
 * after a problem so that one run reports them all.
 */
#include "sound/SoundValidation.h"

#include "data/TableManager.h"
#include "resources/ResourceManager.h"
#include "sound/SoundManager.h"

namespace {
// These paths only label the messages; the rows come from tables already in memory.
constexpr const char* SoundTable = "Tables/soundFile.txt";
constexpr const char* HeroTable = "Tables/heroFile.txt";

std::string FolderOf(int type) {
  if (type == int(SoundManager::SoundType::BGM)) return SoundManager::FolderBGM;
  if (type == int(SoundManager::SoundType::Voice)) return SoundManager::FolderVoice;
  // Other types count as effects, as in SoundManager::Play: type 1 with "coin_01.ogg" gives
  // "sound/coin_01.ogg".
  return SoundManager::FolderSE;
}
}  // namespace

bool ValidateSounds(const soundList& sounds, const heroList* heroes, const std::vector<std::string>& playedKeys,
                    const std::function<bool(const std::string& path)>& clipExists, std::string& error) {
  // Kept apart from `error`, which may already hold lines from an earlier check.
  bool ok = true;
  auto fail = [&](const std::string& line) {
    if (!error.empty()) error += '\n';
    error += line;
    ok = false;
  };
  for (const soundRow& row : sounds.Data) {
    if (row.filename.empty()) {
      fail(std::string(SoundTable) + ": row '" + row.id + "', field filename: empty");
      // Skips the clip test, which would look up the bare folder and report the row twice.
      continue;
    }
    const std::string path = FolderOf(row.type) + row.filename;
    if (!clipExists(path))
      fail(std::string(SoundTable) + ": row '" + row.id + "', field filename: clip " +
           ResourceManager::GetPrefixedPath(path) + " is in no bundle");
  }
  for (const std::string& key : playedKeys)
    if (!sounds.GetRow(key)) fail(std::string(SoundTable) + ": no row '" + key + "', which the game plays");
  if (heroes) {
    for (const heroRow& hero : heroes->Data) {
      for (const auto& [field, key] : {std::pair{"dead_sound_normal", &hero.dead_sound_normal},
                                       std::pair{"dead_sound_perfect", &hero.dead_sound_perfect}}) {
        // An empty hero field is allowed and means no key to check.
        if (!key->empty() && !sounds.GetRow(*key))
          fail(std::string(HeroTable) + ": row " + std::to_string(hero.id) + ", field " + field + ": sound '" + *key +
               "' has no row in " + SoundTable);
      }
    }
  }
  return ok;
}

bool ValidateSounds(std::string& error) {
  TableManager* tables = TableManager::Instance();
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources->IsCatalogLoaded()) {
    if (!error.empty()) error += '\n';
    error += "sounds: the asset catalogue is not loaded";
    return false;
  }
  return ValidateSounds(
      tables->soundList, &tables->heroList, SoundManager::PlayedKeys(),
      [resources](const std::string& path) { return resources->IsAssetExists(path); }, error);
}
