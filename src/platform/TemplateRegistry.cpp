/*
 * Backs templates written in JSON: it keeps the table of component types a template may name,
 * checks field values and applies them to live components. Types queued during static
 * initialisation are registered by RegisterLinked, which must run before templates look up type
 * names. A value passes through two stages: Check works on the node tree before any object exists
 * and reports bad content as text, then Apply or Bind works on the instance and relies on that
 * check having passed. Lookups return raw pointers into types the registry owns, so these stay
 * valid only while the registry keeps its types unchanged.
 */
#include "platform/TemplateRegistry.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Transform.h"

// An unbound handler and one whose component has gone both end here silently, so controls may call
// this without testing first.
void BoundHandler::Invoke(GameObject* sender, bool isOn) const {
  if (!info) return;
  Component* c = target.Get();
  if (!c) return;
  HandlerArg a;
  a.value = arg;
  a.sender = sender;
  a.isOn = isOn;
  info->invoke(c, a);
}

GameObject* TemplateApplyContext::ResolvePath(const std::string& path) const {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform()->Find(path.c_str());
  return t ? t->gameObject() : nullptr;
}

// The node-tree counterpart of ResolvePath, used at check time. It takes one name per turn: "a/b"
// looks for "a" among the root's children, then "b" among that node's children. Among siblings of
// the same name the first wins.
const TemplateNode* FindTemplateNode(const TemplateNode* root, std::string_view path) {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  const TemplateNode* at = root;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const TemplateNode* next = nullptr;
    for (const auto& c : at->children)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

bool TemplateNodeHas(const TemplateNode* node, const std::function<bool(Component*)>& isA) {
  if (!node) return false;
  for (const auto& c : node->components) {
    // A type_index can't tell what a class inherits from, so a throwaway instance is made for the
    // caller's cast. It belongs to no object, so component constructors must work without one.
    std::unique_ptr<Component> probe = c.type->CreateProbe();
    if (isA(probe.get())) return true;
  }
  return false;
}

// Tests the element types first, then whether each number converts to float. Both failures give
// the same message, such as "expected a list of 2 or 3 numbers" for limits 2 and 3.
bool CheckFloats(const nlohmann::json& v, size_t minCount, size_t maxCount, std::string& err) {
  bool ok = v.is_array() && v.size() >= minCount && v.size() <= maxCount;
  if (ok)
    for (const auto& e : v) ok = ok && e.is_number();
  float f = 0;
  if (ok)
    for (const auto& e : v) ok = ok && JsonRead::ToFloat(e, f);
  if (!ok)
    err = "expected a list of " + std::to_string(minCount) +
          (maxCount > minCount ? " or " + std::to_string(maxCount) : std::string()) + " numbers";
  return ok;
}

bool TemplateCodec<Color>::Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
  Color c;
  if (v.is_string() && Color::FromHex(v.get<std::string>().c_str(), c)) return true;
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    bool ok = true;
    float f = 0;
    for (const auto& e : v) ok = ok && JsonRead::ToFloat(e, f);
    if (ok) return true;
  }
  err = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
  return false;
}

void TemplateCodec<Color>::Apply(const nlohmann::json& v, Color& out, const TemplateApplyContext&) {
  if (v.is_string()) {
    Color::FromHex(v.get<std::string>().c_str(), out);
    return;
  }
  // Alpha starts at 1, so a list of three numbers gives an opaque colour: [0.5, 0, 1] becomes
  // (0.5, 0, 1, 1).
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < v.size() && i < 4; ++i) JsonRead::ToFloat(v[i], c[i]);
  out = {c[0], c[1], c[2], c[3]};
}

bool TemplateCodec<SpriteRef>::Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
  if (!v.is_string()) {
    err = "expected a sprite path";
    return false;
  }
  std::string path = v.get<std::string>();
  if (path.empty()) return true;
  // "UI/CostumeIcon#hat_01" splits at index 14 and needs Resources/UI/CostumeIcon.atlas; the entry
  // name after '#' is not looked up here. Without a '#', the whole path is the file.
  size_t hash = path.find('#');
  std::string file = path.substr(0, hash);
  std::string base = Files::Join(Files::Join(Files::PackageDir(), "Resources"), file);
  if (hash != std::string::npos) {
    if (Files::Exists(base + ".atlas")) return true;
    err = "no sprite atlas 'Resources/" + file + ".atlas'";
    return false;
  }
  for (const char* ext : {".svg", ".png"})
    if (Files::Exists(base + ext)) return true;
  err = "no picture 'Resources/" + file + ".svg' or '.png'";
  return false;
}

// Searches the type itself before its bases, so a derived type's key hides the same key of a base.
const FieldInfo* ComponentType::FindField(std::string_view key) const {
  for (const ComponentType* t = this; t; t = t->m_base)
    for (const auto& f : t->m_fields)
      if (f.key == key) return &f;
  return nullptr;
}

const FieldInfo* ComponentType::FindArgField(std::string_view key) const {
  // Plain fields have an empty argKey; testing isHandler keeps them from matching an empty key.
  for (const ComponentType* t = this; t; t = t->m_base)
    for (const auto& f : t->m_fields)
      if (f.isHandler && f.argKey == key) return &f;
  return nullptr;
}

const HandlerInfo* ComponentType::FindHandler(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->m_base)
    for (const auto& h : t->m_handlers)
      if (h.name == name) return &h;
  return nullptr;
}

// Asks the node types the same question BindTemplateHandler later asks the live objects. A null or
// empty name means no handler and passes.
bool CheckTemplateHandler(const nlohmann::json& name, const TemplateCheckContext& ctx, std::string& err) {
  if (name.is_null() || (name.is_string() && name.get<std::string>().empty())) return true;
  if (!name.is_string()) {
    err = "expected a handler name";
    return false;
  }
  std::string n = name.get<std::string>();
  auto declares = [&](const TemplateNode* node) {
    for (const auto& c : node->components)
      if (c.type->FindHandler(n)) return true;
    return false;
  };
  if (declares(ctx.self)) return true;
  for (const TemplateNode* a : ctx.ancestors)
    if (declares(a)) return true;
  err = "no behaviour on this object or its parents declares the handler '" + n + "'";
  return false;
}

void BindTemplateHandler(const nlohmann::json& name, const nlohmann::json& arg, BoundHandler& out,
                         const TemplateApplyContext& ctx) {
  // Clearing first means that an empty name, or one that isn't found, leaves the slot unbound
  // rather than keeping an earlier binding.
  out = {};
  if (!name.is_string() || name.get<std::string>().empty()) return;
  std::string n = name.get<std::string>();
  const TemplateRegistry& reg = TemplateRegistry::Get();
  for (GameObject* o = ctx.self; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      const ComponentType* type = reg.TypeOf(c.get());
      if (!type) continue;
      if (const HandlerInfo* h = type->FindHandler(n)) {
        out.target = c.get();
        // Points into the type's own handler list, so adding handlers to that type after binding
        // could leave this dangling.
        out.info = h;
        out.arg = arg;
        return;
      }
    }
    // The root is searched before stopping, but objects above it are not: they lie outside this
    // instance.
    if (o == ctx.root) break;
  }
  Log::Error(ctx.file, ": handler '", n, "' found no behaviour to bind to");
}

TemplateRegistry& TemplateRegistry::Get() {
  static TemplateRegistry registry;
  return registry;
}

ComponentType* TemplateRegistry::Add(std::unique_ptr<ComponentType> type) {
  ComponentType* raw = type.get();
  if (m_byName.count(raw->name())) {
    m_errors.push_back("template type '" + raw->name() + "' is registered twice");
    // The caller's builder still writes to this type through the raw pointer, so it must stay
    // alive. It enters neither map, so it can't serve as a base either.
    m_rejected.push_back(std::move(type));
    return raw;
  }
  m_byName[raw->name()] = raw;
  m_byType[raw->type()] = raw;
  m_types.push_back(std::move(type));
  return raw;
}

void TemplateRegistry::RegisterSet(std::string_view setName, const std::function<void()>& registerTypes) {
  if (std::find(m_sets.begin(), m_sets.end(), setName) != m_sets.end()) return;
  // Recorded before the call, so a nested request for the same set returns at once.
  m_sets.emplace_back(setName);
  registerTypes();
}

namespace {
// Filled before main by the registrars' static initialisers, in link order.
std::vector<TemplateRegistry::LinkedType>& LinkedTypes() {
  // A function-local static is built on first use, whichever source file's registrar runs first.
  static std::vector<TemplateRegistry::LinkedType> types;
  return types;
}
}  // namespace

void TemplateRegistry::AddLinked(LinkedType type) { LinkedTypes().push_back(std::move(type)); }

void TemplateRegistry::RegisterLinked() {
  if (m_linkedRegistered) return;
  m_linkedRegistered = true;
  // Holds pointers into the linked list, so a registerType call must not add to that list.
  std::vector<const LinkedType*> pending;
  for (const LinkedType& type : LinkedTypes()) pending.push_back(&type);
  std::stable_sort(pending.begin(), pending.end(),
                   [](const LinkedType* a, const LinkedType* b) { return a->name < b->name; });
  // Each pass registers, in name order, the types whose base is in by now.
  for (bool progress = true; progress && !pending.empty();) {
    progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      if ((*it)->base && !Find(*(*it)->base)) {
        ++it;
        continue;
      }
      (*it)->registerType(*this);
      it = pending.erase(it);
      progress = true;
    }
  }
  for (const LinkedType* type : pending)
    m_errors.push_back("template type '" + type->name + "' inherits from a type that is not registered");
}

// The linked list is left alone: it is filled only before main, and RegisterLinked needs it to
// fill the registry again.
void TemplateRegistry::ResetForTests() {
  m_linkedRegistered = false;
  m_byName.clear();
  m_byType.clear();
  m_types.clear();
  m_rejected.clear();
  m_sets.clear();
  m_errors.clear();
}

const ComponentType* TemplateRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* TemplateRegistry::Find(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

// typeid gives the object's exact class and no base is tried, so a component of an unregistered
// subclass gives null even when its base is registered.
const ComponentType* TemplateRegistry::TypeOf(const Component* c) const {
  return c ? Find(std::type_index(typeid(*c))) : nullptr;
}
