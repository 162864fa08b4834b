/*
 * Turns resource files, bundle assets and in-memory text into parsed templates, and owns the
 * results in one map per source. A resource or bundle load looks in its map first, then reads the
 * bytes, parses them and stores the tree only on success, so a failed path is tried again on the
 * next call. The returned pointers belong to the maps and end with Clear. Validation parses the
 * same way but caches nothing.
 */
#include "platform/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"

TemplateLibrary& TemplateLibrary::Get() {
  static TemplateLibrary library;
  return library;
}

const Template* TemplateLibrary::LoadFromResources(std::string_view path) {
  if (auto it = m_resources.find(path); it != m_resources.end()) return it->second.get();
  std::string key(path);
  std::string file = "Resources/" + key + ".json";
  std::string bytes;
  std::string why;
  if (!Files::ReadFile(Files::Join(Files::PackageDir(), file), bytes, Files::MaxContentBytes, &why)) {
    // The comparison depends on the exact wording that Files::ReadFile puts in `why`.
    m_lastError = file + (why == "no such file" ? ": no such template" : ": " + why);
    Log::Once("template:" + key, m_lastError);
    return nullptr;
  }
  std::string error;
  auto t = Template::Parse(bytes, file, error);
  if (!t) {
    m_lastError = error;
    Log::Once("template:" + key, error);
    return nullptr;
  }
  return (m_resources[key] = std::move(t)).get();
}

const Template* TemplateLibrary::LoadFromBundle(std::string_view path) {
  if (auto it = m_bundles.find(path); it != m_bundles.end()) return it->second.get();
  std::string key(path);
  std::string bytes;
  if (!m_bundleReader || !m_bundleReader(key, bytes)) {
    // An absent asset only sets the last error; a parse failure below is logged as well.
    m_lastError = key + ": not in the loaded bundles";
    return nullptr;
  }
  std::string error;
  auto t = Template::Parse(bytes, "bundle:" + key + ".json", error);
  if (!t) {
    m_lastError = error;
    Log::Once("template-bundle:" + key, error);
    return nullptr;
  }
  return (m_bundles[key] = std::move(t)).get();
}

const Template* TemplateLibrary::LoadFromBytes(std::string_view bytes, const std::string& file, std::string& error,
                                               const std::string& key) {
  // Parses on every call without looking in the map first, and reports through `error` instead of
  // m_lastError.
  auto t = Template::Parse(bytes, file, error);
  if (!t) return nullptr;
  std::string k = key.empty() ? file : key;
  return (m_bytes[k] = std::move(t)).get();
}

std::vector<std::string> TemplateLibrary::ValidateAll(const std::string& dir,
                                                      const std::function<void(const Template&)>& visit) {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return problems;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration order is unspecified, so sorting keeps the order of the report stable.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::string bytes, error;
    std::string name = "Resources/" + fs::relative(f, dir).generic_string();
    std::string why;
    if (!Files::ReadFile(f.string(), bytes, Files::MaxContentBytes, &why)) {
      problems.push_back(name + ": cannot be read: " + why);
      continue;
    }
    // The template lives only for this pass of the loop, so `visit` must not keep its address.
    auto t = Template::Parse(bytes, name, error);
    if (!t)
      problems.push_back(error);
    else if (visit)
      visit(*t);
  }
  return problems;
}

void TemplateLibrary::Clear() {
  m_resources.clear();
  m_bundles.clear();
  m_bytes.clear();
  m_lastError.clear();
}
