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

// A text file (tables): the stored UTF-8 bytes, unchanged.
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_text(std::move(text)) {}
  static std::shared_ptr<TextAsset> FromBytes(const std::string& name, std::string bytes) {
    return std::make_shared<TextAsset>(name, std::move(bytes));
  }
  const std::string& text() const { return m_text; }

 private:
  std::string m_text;
};

// Raw bytes, for kinds that decode themselves (images, clips, templates).
class BytesAsset final : public Asset {
 public:
  BytesAsset(std::string name, std::string bytes) : Asset(std::move(name)), m_bytes(std::move(bytes)) {}
  static std::shared_ptr<BytesAsset> FromBytes(const std::string& name, std::string bytes) {
    return std::make_shared<BytesAsset>(name, std::move(bytes));
  }
  const std::string& bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};
