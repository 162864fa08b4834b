#pragma once

#include <memory>
#include <string>

// An asset loaded from a bundle. Kinds derive from it and provide
//   static std::shared_ptr<Kind> FromBytes(const std::string& name, std::string bytes);
// which turns the stored entry into the asset (nullptr when the bytes are
// not that kind). Assets are shared: the caller that asked, the caches of the
// sound player and pool, and they stay valid after their bundle is unloaded.
class Asset {
 public:
  explicit Asset(std::string name) : m_name(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The prefixed asset name as the bundle stores it.
  const std::string& name() const { return m_name; }

 private:
  std::string m_name;
};
