/*
 * Keeps attachments in a map keyed by slot and name, so writing an existing key, directly or
 * through AddSkin, replaces the earlier attachment.
 */
#include "platform/anim/Skin.h"

void Skin::SetAttachment(int slot, const std::string& name, SkeletonAttachment attachment) {
  m_attachments[{slot, name}] = std::move(attachment);
}

// The pointer refers into the map, so Clear invalidates it.
const SkeletonAttachment* Skin::GetAttachment(int slot, const std::string& name) const {
  auto it = m_attachments.find({slot, name});
  return it == m_attachments.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin& other) {
  for (const auto& [key, attachment] : other.m_attachments) m_attachments[key] = attachment;
}
