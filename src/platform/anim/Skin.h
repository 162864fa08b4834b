#pragma once

#include <map>
#include <string>
#include <utility>

// One picture a slot can show: an image (a resource path, e.g. an SVG of the
// costume) placed relative to the slot's bone. Units are skeleton units
// (world units before the object's own scale), degrees.
struct SkeletonAttachment {
  std::string image;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 1, height = 1;
};

// A named set of attachments keyed by (slot index, attachment name). Skins
// combine: AddSkin copies another skin's attachments over this one's, so of
// several part skins added in turn the later ones win where they overlap.
class Skin {
 public:
  explicit Skin(std::string name = {}) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  void SetAttachment(int slot, const std::string& name, SkeletonAttachment attachment);
  // nullptr when this skin has no such attachment.
  const SkeletonAttachment* GetAttachment(int slot, const std::string& name) const;
  void AddSkin(const Skin& other);
  void Clear() { m_attachments.clear(); }
  size_t size() const { return m_attachments.size(); }
  const std::map<std::pair<int, std::string>, SkeletonAttachment>& attachments() const { return m_attachments; }

 private:
  std::string m_name;
  std::map<std::pair<int, std::string>, SkeletonAttachment> m_attachments;
};
