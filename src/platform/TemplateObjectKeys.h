#pragma once

#include <string>

#include "platform/TemplateRegistry.h"

// Readers of one optional key of a JSON object with the codec of `T`, for
// codecs of small structs written as objects ({"moveObject": ..., ...}).
// An absent key passes and leaves the value as it was; an error names the key.
template <class T>
bool CheckTemplateKey(const nlohmann::json& v, const char* key, const TemplateCheckContext& ctx, std::string& err) {
  if (!v.contains(key)) return true;
  if (TemplateCodec<T>::Check(v[key], ctx, err)) return true;
  err = std::string(key) + ": " + err;
  return false;
}

template <class T>
void ApplyTemplateKey(const nlohmann::json& v, const char* key, T& out, const TemplateApplyContext& ctx) {
  if (v.contains(key)) TemplateCodec<T>::Apply(v[key], out, ctx);
}
