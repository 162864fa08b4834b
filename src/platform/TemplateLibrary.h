#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Template.h"

// Loads templates by path without extension ("UI/Prefab/Popup_SystemMessage")
// and keeps them for the life of the process, so a template's address is
// stable and can key the instance pool. Main thread only.
class TemplateLibrary {
 public:
  // Reads the bytes of a bundle asset by path; false when the bundles hold none.
  using BundleReader = std::function<bool(const std::string& path, std::string& bytes)>;

  static TemplateLibrary& Get();

  // From the built-in resources: <package>/Resources/<path>.json. Nullptr
  // (logged once per path, with the file and key) when missing or invalid.
  const Template* LoadFromResources(std::string_view path);
  // From the bundles through the installed reader (the resource manager);
  // nullptr when no reader is installed or the bundles hold no such asset.
  const Template* LoadFromBundle(std::string_view path);
  // From bytes already in memory; `file` names them in errors. Cached under
  // `key` when given.
  const Template* LoadFromBytes(std::string_view bytes, const std::string& file, std::string& error,
                                const std::string& key = {});

  void SetBundleReader(BundleReader reader) { m_bundleReader = std::move(reader); }
  // The message of the last failed load of `path` ("" if none).
  const std::string& LastError() const { return m_lastError; }

  // Parses every *.json under <dir> (recursively); one message per bad file.
  // `visit` sees every template that parsed (for checks of what it refers to).
  static std::vector<std::string> ValidateAll(const std::string& dir,
                                              const std::function<void(const Template&)>& visit = {});

  // Tests: forget every template (instances made from them must be gone).
  void Clear();

 private:
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_resources;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_bundles;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_bytes;
  BundleReader m_bundleReader;
  std::string m_lastError;
};
