/*
 * Keeps a text file's contents in memory as an asset; the factory and constructor move the string
 * along, so its bytes are not copied on the way.
 */
#pragma once

#include <memory>
#include <string>

#include "resources/Asset.h"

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
