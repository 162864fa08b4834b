#include "tools/ContentValidator.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateLibrary.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"
#include "resources/ResourceManager.h"
#include "sound/SoundValidation.h"

namespace {

// Generous: the whole load takes a handful of frames.
constexpr int MaxFrames = 600;

bool StepUntil(Engine& engine, const std::function<bool()>& done) {
  for (int i = 0; i < MaxFrames && !done(); ++i) {
    if (!engine.Step()) break;
  }
  return done();
}

const char* Describe(ResourceManager::LocalListStatus status) {
  switch (status) {
    case ResourceManager::LocalListStatus::Missing: return "not found";
    case ResourceManager::LocalListStatus::Corrupted: return "not a bundle list (wrong magic number)";
    case ResourceManager::LocalListStatus::Damaged: return "damaged";
    case ResourceManager::LocalListStatus::NotRead: return "not read";
    case ResourceManager::LocalListStatus::Loaded: return "read";
  }
  return "?";
}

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
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const auto ext = it->path().extension();
    if (it->is_regular_file() && (ext == ".skeleton" || ext == ".controller")) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = "Resources/" + fs::relative(f, dir).generic_string();
    std::string text, error;
    if (!Files::ReadFile(f.string(), text)) {
      fail(name + ": cannot be read");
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
  for (const stage_rewardRow& row : t->stage_rewardList.Data) need("stage_reward", row.id, "bg_filename", row.bg_filename);
  for (const costumeRow& row : t->costumeList.Data) need("costume", row.id, "filename", row.filename);
}

}  // namespace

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
    std::string bytes;
    if (!Files::ReadFile(path, bytes)) {
      fail(path + ": bundle " + bundle->Name + " is listed but missing");
      continue;
    }
    if (bytes.size() != bundle->Size) {
      fail(path + ": the bundle list says " + std::to_string(bundle->Size) + " bytes, the file has " +
           std::to_string(bytes.size()) + " (the list is stale; rebuild the package)");
    }
    bool done = false;
    holder->StartTask([](ResourceManager* rm, BundleData* b, bool* flag) -> Task {
      co_await rm->LoadBundleInternal(b, nullptr);
      *flag = true;
    }(resources, bundle, &done));
    StepUntil(*engine, [&] { return done; });
    if (!bundle->IsLoaded()) fail(path + ": bundle " + bundle->Name + " cannot be opened as a zip archive");
  }

  for (const auto& [asset, bundle] : resources->ListedAssets()) {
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
  for (const std::string& problem : TemplateLibrary::ValidateAll(resourcesDir)) fail(problem);
  if (tablesOk) ValidateTablePaths(resourcesDir, fail);
  templates = CountTemplates(resourcesDir);
  const size_t animations = ValidateAnimationFiles(resourcesDir, fail);

  if (!errors.empty()) {
    for (const std::string& e : errors) std::fprintf(stderr, "validate: error: %s\n", e.c_str());
    std::fprintf(stderr, "validate: %zu error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                 Files::PackageDir().c_str());
    return 1;
  }
  size_t rows = 0;
  for (const LoadSheetData& sheet : TableManager::Instance()->tableList()) rows += sheet.tableList->RowCount();
  const size_t bundles = resources->bundles().size();
  std::printf("validate: %zu tables, %zu rows, %zu bundle%s, %zu assets, %zu templates, %zu animation files: ok\n",
              TableManager::Instance()->tableList().size(), rows, bundles, bundles == 1 ? "" : "s",
              resources->assetCount(), templates, animations);
  return 0;
}
