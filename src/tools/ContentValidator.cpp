/*
 * Checks a content package by loading it and collects the findings in one list instead of stopping
 * at the first. RunContentValidation is the entry: it loads the catalogue and tables, opens the
 * listed bundles, reads their entries, then uses the helpers above it for templates, animation
 * files and art under the package's Resources folder. The helpers report through the `fail`
 * callback they are handed. The order matters: entries are read only from bundles already opened,
 * and the checks that follow table rows run only when the tables loaded. The result is 0 without
 * findings and 1 otherwise.
 */
#include "tools/ContentValidator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateRegistry.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/SpriteAtlas.h"
#include "resources/ResourceManager.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "sound/SoundValidation.h"

namespace {

// Generous: the whole load takes a handful of frames.
constexpr int MaxFrames = 600;

// Steps the engine until `done` holds, at most 600 times, or until Step returns false. The
// condition is tested again at the end, so one that becomes true during the last step still counts
// as success.
bool StepUntil(Engine& engine, const std::function<bool()>& done) {
  for (int i = 0; i < MaxFrames && !done(); ++i) {
    if (!engine.Step()) break;
  }
  return done();
}

// Gives the words that follow the list's path in a finding. The switch has no default, so a
// compiler can warn about a status added later; the last return covers a value outside the enum.
const char* Describe(ResourceManager::LocalListStatus status) {
  switch (status) {
    case ResourceManager::LocalListStatus::Missing:
      return "not found";
    case ResourceManager::LocalListStatus::Corrupted:
      return "not a bundle list (wrong magic number)";
    case ResourceManager::LocalListStatus::Damaged:
      return "damaged";
    case ResourceManager::LocalListStatus::NotRead:
      return "not read";
    case ResourceManager::LocalListStatus::Loaded:
      return "read";
  }
  return "?";
}

// Used for the closing summary only. An error ends the walk without throwing, and a folder that
// cannot be opened counts as 0.
size_t CountTemplates(const std::string& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") ++n;
  return n;
}

// Skeletons (.skeleton) and animation state machines (.controller) are not
// object templates; each must parse. One message per bad file.
size_t ValidateAnimationFiles(const std::string& dir, const std::function<void(std::string)>& fail) {
  namespace fs = std::filesystem;
  // With the error_code overloads a missing folder gives no files and a result of 0, not an
  // exception.
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const auto ext = it->path().extension();
    if (it->is_regular_file() && (ext == ".skeleton" || ext == ".controller")) files.push_back(it->path());
  }
  // Directory order is unspecified, so sorting keeps the findings in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = "Resources/" + fs::relative(f, dir).generic_string();
    std::string text, error, why;
    if (!Files::ReadFile(f.string(), text, Files::MaxContentBytes, &why)) {
      fail(name + ": cannot be read: " + why);
      continue;
    }
    const bool ok = f.extension() == ".skeleton" ? SkeletonData::Parse(text, name, error) != nullptr
                                                 : AnimatorController::Parse(text, name, error) != nullptr;
    if (!ok) fail(error);
  }
  return files.size();
}

// Object templates the tables name by path (visuals, effects, maps,
// costumes): each must be a built-in template. Skipped for a package without
// built-in resources, which holds tables only.
void ValidateTablePaths(const std::string& resourcesDir, const std::function<void(std::string)>& fail) {
  if (!Files::Exists(resourcesDir)) return;
  // An empty path means the row names no template, and it passes. A path of "Map/Cave" is looked
  // for as Resources/Map/Cave.json, and the message names the table, row id and field.
  const auto need = [&](const char* table, long long id, const char* field, const std::string& path) {
    if (path.empty() || Files::Exists(Files::Join(resourcesDir, path + ".json"))) return;
    fail(TableManager::TablePath(std::string(table) + "File") + ": " + table + " " + std::to_string(id) + ", field " +
         field + ": no template 'Resources/" + path + ".json'");
  };
  const TableManager* t = TableManager::Instance();
  for (const heroRow& row : t->heroList.Data) {
    need("hero", row.id, "rsc", row.rsc);
    need("hero", row.id, "get_effect", row.get_effect);
  }
  for (const stage_rewardRow& row : t->stage_rewardList.Data)
    need("stage_reward", row.id, "bg_filename", row.bg_filename);
  for (const costumeRow& row : t->costumeList.Data) need("costume", row.id, "filename", row.filename);
  // The children the run finds by name on the player (attack body, magnet
  // field): without them a run plays on with the player unable to attack or pull.
  const std::string player = BattleManager::PlayerTemplate;
  if (const Template* tpl = TemplateLibrary::Get().LoadFromResources(player)) {
    for (const char* child : {Actor::BodyChildName, Actor::MagnetChildName}) {
      // Only direct children of the root count; a child of that name deeper in the tree is still
      // reported as missing.
      const auto& kids = tpl->root().children;
      if (std::none_of(kids.begin(), kids.end(), [child](const auto& k) { return k->name == child; }))
        fail("Resources/" + player + ".json: no child \"" + child + "\" (the run looks it up by that name)");
    }
  }
}

// What a template names by path: skeletons, state machines, pictures (an
// atlas sprite "atlas#name" through its atlas). Each must load as the game
// would load it.
void ValidateTemplateReferences(const Template& t, const std::function<void(std::string)>& fail) {
  const std::string resources = Files::Join(Files::PackageDir(), "Resources");
  // A std::function, because a lambda has no name of its own to call itself by. `where` is the
  // node's path for the messages.
  std::function<void(const TemplateNode&, const std::string&)> walk = [&](const TemplateNode& node,
                                                                          const std::string& where) {
    for (const auto& comp : node.components) {
      for (const auto& [field, value] : comp.fields) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) continue;
        const std::string& ref = value.get_ref<const std::string&>();
        const std::string at = t.file() + ": " + where + ": " + comp.type->name() + "." + field->key + ": ";
        const std::string& key = field->key;
        // The key alone decides the kind of reference, whatever component the field belongs to. A
        // file named by several fields is read and parsed again for each mention.
        if (key == "skeletonData" || key == "controller") {
          std::string text, why, error;
          if (!Files::ReadFile(Files::Join(resources, ref), text, Files::MaxContentBytes, &why)) {
            fail(at + "Resources/" + ref + ": " + why);
            continue;
          }
          const bool ok = key == "skeletonData" ? SkeletonData::Parse(text, "Resources/" + ref, error) != nullptr
                                                : AnimatorController::Parse(text, "Resources/" + ref, error) != nullptr;
          if (!ok) fail(at + error);
        } else if (key == "sprite" || key == "pressedSprite" || key == "disabledSprite" || key == "texture") {
          // Two stages: Resolve turns the name into an entry, and only a resolved entry has art
          // for TextureCache to check.
          SpriteAtlas::Entry entry;
          std::string problem;
          if (!SpriteAtlas::Resolve(ref, entry))
            fail(at + "no sprite '" + ref + "' (atlas missing, damaged or without it)");
          else if (!TextureCache::Check(entry.art, problem))
            fail(at + problem);
        }
      }
    }
    // The "(root)" marker is dropped from the paths below it: a child reads "Panel" and its own
    // child "Panel/Icon".
    for (const auto& child : node.children)
      walk(*child, (where == "(root)" ? std::string() : where + "/") + child->name);
  };
  walk(t.root(), "(root)");
}

// Files of the package read by kind, beyond templates: atlases parse, SVG
// art declares a size within the raster cap. Returns how many were read.
size_t ValidateArtFiles(const std::string& dir, const std::function<void(std::string)>& fail) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const auto ext = it->path().extension();
    if (it->is_regular_file() && (ext == ".atlas" || ext == ".svg" || ext == ".png")) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = "Resources/" + fs::relative(f, dir).generic_string();
    std::string bytes, why, error;
    // The cap follows the kind of file: atlases have the general content limit, pictures the
    // texture cache's own.
    const size_t cap = f.extension() == ".atlas" ? Files::MaxContentBytes : TextureCache::MaxFileBytes;
    if (!Files::ReadFile(f.string(), bytes, cap, &why)) {
      fail(name + ": cannot be read: " + why);
      continue;
    }
    float w = 0, h = 0;
    if (f.extension() == ".atlas") {
      if (!SpriteAtlas::Parse(bytes, name, error)) fail(error);
    } else if (!TextureCache::CheckImage(bytes, w, h, error)) {
      fail(name + ": " + error);
    }
  }
  return files.size();
}

// A dependency cycle between bundles: "a -> b -> a", or empty.
std::string FindDependencyCycle(const std::vector<BundleData*>& bundles) {
  std::map<const BundleData*, int> state;  // 1 on the path, 2 done
  std::vector<const BundleData*> path;
  std::string cycle;
  // Depth-first search with the current chain in `path`. Meeting a bundle marked 1 closes a cycle,
  // and the text starts at its place in the chain: for a -> b -> c -> b, `path` is a, b, c and the
  // result is "b -> c -> b".
  std::function<bool(const BundleData*)> visit = [&](const BundleData* b) {
    int& s = state[b];
    // Fully explored bundles are skipped, so one shared by many dependents is searched once.
    if (s == 2) return false;
    if (s == 1) {
      auto from = std::find(path.begin(), path.end(), b);
      for (auto it = from; it != path.end(); ++it) cycle += (*it)->Name + " -> ";
      cycle += b->Name;
      return true;
    }
    s = 1;
    path.push_back(b);
    for (const BundleData* d : b->Dependencies)
      if (visit(d)) return true;
    path.pop_back();
    state[b] = 2;
    return false;
  };
  // Each bundle is tried as a start, since a cycle need not be reachable from the first. The
  // search ends at the first cycle found, so a second one shows up only once that is gone.
  for (const BundleData* b : bundles)
    if (visit(b)) return cycle;
  return {};
}

bool IsSoundEntry(const std::string& name) {
  auto lower = name;
  // std::tolower needs a value in unsigned char range, hence the parameter type. Lowercasing makes
  // "Hit.OGG" count as a sound too.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower.ends_with(".ogg") || lower.ends_with(".wav");
}

}  // namespace

// Needs a running engine, which it steps itself while the tasks load. Logging is switched off on
// the way and stays off after the return.
int RunContentValidation() {
  Engine* engine = Engine::Current();
  if (!engine) {
    std::fprintf(stderr, "validate: error: the engine is not running\n");
    return 1;
  }
  // Findings are printed below, each once; the managers' own log lines would
  // repeat them (--log keeps them, as everywhere).
  Log::SetEnabled(false);
  std::vector<std::string> errors;
  const auto fail = [&errors](std::string message) { errors.push_back(std::move(message)); };

  // The boot path: catalogue (local list + manifest), then the tables from
  // their bundles, then the groups.
  ResourceManager* resources = ResourceManager::Instance();
  GameObject* holder = GameObject::Create("ContentValidator");
  bool tablesDone = false;
  bool tablesOk = false;
  // Two flags, because finishing and succeeding differ: a load that never calls back leaves both
  // false, and is reported as unfinished here and as failed further down.
  holder->StartTask(TableManager::Instance()->Initialize([&](bool ok) {
    tablesOk = ok;
    tablesDone = true;
  }));
  if (!StepUntil(*engine, [&] { return tablesDone; })) fail("the table load did not finish");

  const std::string listPath = ResourceManager::GetStreamingAssetsUrl(ResourceManager::LocalListName);
  if (resources->localListStatus() != ResourceManager::LocalListStatus::Loaded) {
    std::string message = listPath + ": " + Describe(resources->localListStatus());
    if (!resources->localListError().empty()) message += ": " + resources->localListError();
    fail(message);
  }

  // Every listed bundle must open, have the listed size and hold its assets.
  for (BundleData* bundle : resources->bundles()) {
    const std::string path = ResourceManager::GetStreamingAssetsUrl(bundle->Name);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
      fail(path + ": bundle " + bundle->Name + " is listed but missing");
      continue;
    }
    if (!std::filesystem::is_regular_file(status)) {
      fail(path + ": bundle " + bundle->Name + " is not a regular file");
      continue;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A wrong size is reported but does not skip the load, so the same bundle can also get a
    // finding for not opening. If the size cannot be read, the comparison is left out.
    if (!ec && size != bundle->Size) {
      fail(path + ": the bundle list says " + std::to_string(bundle->Size) + " bytes, the file has " +
           std::to_string(size) + " (the list is stale; rebuild the package)");
    }
    bool done = false;
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda, which is destroyed at the end
    // of this statement while the task may still be running.
    holder->StartTask([](ResourceManager* rm, BundleData* b, bool* flag) -> Task {
      co_await rm->LoadBundleInternal(b, nullptr);
      *flag = true;
    }(resources, bundle, &done));
    // The result is not needed: IsLoaded below decides, whether or not the task finished.
    StepUntil(*engine, [&] { return done; });
    if (!bundle->IsLoaded()) fail(path + ": bundle " + bundle->Name + " cannot be opened as a zip archive");
  }

  if (std::string cycle = FindDependencyCycle(resources->bundles()); !cycle.empty())
    fail(ResourceManager::GetStreamingAssetsUrl(ResourceManager::ManifestName) +
         ": bundle dependencies form a cycle: " + cycle);

  // Every entry of every bundle reads back whole (size cap, checksum); sounds
  // also decode, as the game decodes them.
  std::vector<std::shared_ptr<AudioClip>> clips;
  std::vector<std::string> clipNames;
  for (BundleData* bundle : resources->bundles()) {
    // Bundles that did not open already have their finding from the loop above.
    if (!bundle->IsLoaded()) continue;
    const std::string path = ResourceManager::GetStreamingAssetsUrl(bundle->Name);
    for (const std::string& entry : bundle->AssetBundle->entries()) {
      std::string bytes, error;
      if (!bundle->AssetBundle->ReadBytes(entry, bytes, &error)) {
        fail(error);
        continue;
      }
      if (IsSoundEntry(entry)) {
        // clipNames gets its entry together with clips, so equal indexes name the same sound in
        // the decode check.
        clips.push_back(AudioClip::FromBytes(entry, std::move(bytes), AudioClip::Kind::Sample));
        clipNames.push_back(path + ": " + entry);
      }
    }
  }
  if (AudioSystem* audio = AudioSystem::Instance()) {
    // The load states are read only after this call; a sound still being decoded would otherwise
    // be reported as a failure.
    audio->FinishDecodes();
    for (size_t i = 0; i < clips.size(); ++i)
      if (clips[i]->loadState() != AudioClip::LoadState::Loaded) fail(clipNames[i] + ": does not decode as a sound");
  }
  clips.clear();

  for (const auto& [asset, bundle] : resources->ListedAssets()) {
    // Compares from the list's side: the loop above reads what a bundle holds, this one looks for
    // what the list says it holds.
    if (bundle->IsLoaded() && !bundle->AssetBundle->Contains(asset)) {
      fail(ResourceManager::GetStreamingAssetsUrl(bundle->Name) + ": the bundle list names " + asset +
           ", which the bundle does not hold (the list is stale; rebuild the package)");
    }
  }

  if (!tablesOk) {
    const std::string& why = TableManager::Instance()->lastError();
    fail(std::string(ResourceManager::loadPathPrefix) + (why.empty() ? "Tables: the table load failed" : why));
  }

  LocalString::Instance()->Initialize();

  // Sounds: every table row has its clip in a bundle, every key played has a row.
  size_t templates = 0;
  if (tablesOk) {
    std::string soundErrors;
    if (!ValidateSounds(soundErrors)) {
      // ValidateSounds returns its findings as one text, split here by line with empty lines
      // skipped: "a\n\nb" gives "a" and "b". A last line without a newline ends at the text's
      // size.
      size_t start = 0;
      while (start < soundErrors.size()) {
        size_t end = soundErrors.find('\n', start);
        if (end == std::string::npos) end = soundErrors.size();
        if (end > start) fail(soundErrors.substr(start, end - start));
        start = end + 1;
      }
    }
  }

  // Built-in object templates: every one parses with known components,
  // fields and handlers.
  const std::string resourcesDir = Files::Join(Files::PackageDir(), "Resources");
  // This callback puts its findings straight into the list while ValidateAll runs; the problems
  // ValidateAll returns are added after them.
  const auto references = [&fail](const Template& t) { ValidateTemplateReferences(t, fail); };
  for (const std::string& problem : TemplateLibrary::ValidateAll(resourcesDir, references)) fail(problem);
  if (tablesOk) ValidateTablePaths(resourcesDir, fail);
  templates = CountTemplates(resourcesDir);
  const size_t animations = ValidateAnimationFiles(resourcesDir, fail);
  const size_t art = ValidateArtFiles(resourcesDir, fail);
  // Fonts, as the game opens them (a package of tables alone has none).
  size_t fonts = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(Files::Join(Files::PackageDir(), "Fonts"), ec)) {
    // Normal and bold of each face are checked separately, so `fonts` ends as twice the number of
    // faces.
    for (int face = 0; face < int(FontLibrary::Face::Count); ++face)
      for (bool bold : {false, true}) {
        std::string error;
        ++fonts;
        if (!FontLibrary::Check(FontLibrary::Face(face), bold, error)) fail(error);
      }
  }

  // Findings and their count go to stderr; the summary line with the totals goes to stdout, and
  // only when the list is empty.
  if (!errors.empty()) {
    for (const std::string& e : errors) std::fprintf(stderr, "validate: error: %s\n", e.c_str());
    std::fprintf(stderr, "validate: %zu error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                 Files::PackageDir().c_str());
    return 1;
  }
  size_t rows = 0;
  for (const LoadSheetData& sheet : TableManager::Instance()->tableList()) rows += sheet.tableList->RowCount();
  const size_t bundles = resources->bundles().size();
  std::printf(
      "validate: %zu tables, %zu rows, %zu bundle%s, %zu assets, %zu templates, %zu animation files, %zu art files, "
      "%zu fonts: ok\n",
      TableManager::Instance()->tableList().size(), rows, bundles, bundles == 1 ? "" : "s", resources->assetCount(),
      templates, animations, art, fonts);
  return 0;
}
