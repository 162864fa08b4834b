#pragma once

#include <memory>
#include <string>

#include "resources/Asset.h"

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
