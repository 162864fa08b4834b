#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/EnumUtil.h"
#include "platform/GameObject.h"
#include "platform/JsonRead.h"
#include "platform/Math.h"
#include "platform/Ref.h"

struct TemplateNode;
class ComponentType;

// What a handler bound by name receives: the template's "arg" (null when
// absent), the object whose control fired, and a toggle's new value.
struct HandlerArg {
  nlohmann::json value;
  GameObject* sender = nullptr;
  bool isOn = false;

  int Int() const {
    int i = 0;
    return JsonRead::ToInt(value, i) ? i : 0;
  }
  float Float() const {
    float f = 0;
    return JsonRead::ToFloat(value, f) ? f : 0.0f;
  }
  std::string String() const { return value.is_string() ? value.get<std::string>() : std::string(); }
};

struct HandlerInfo {
  std::string name;
  std::function<void(Component*, const HandlerArg&)> invoke;
};

// A handler named in a template ("onClick": "OnMoveAction", "arg": 2), bound
// at instantiation to the nearest behaviour (own object first, then its
// ancestors in the same instance) that declares it. Does nothing once the
// behaviour is gone.
struct BoundHandler {
  Ref<Component> target;
  const HandlerInfo* info = nullptr;
  nlohmann::json arg;

  explicit operator bool() const { return info != nullptr; }
  void Invoke(GameObject* sender, bool isOn = false) const;
};

// A picture by resource path without extension ("UI/Sprites/btn_green"), or
// an entry of a sprite atlas ("UI/CostumeIcon#hat_01"). Empty: none.
struct SpriteRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

// Where a field's value is read and resolved, at load and at instantiation.
struct TemplateCheckContext {
  const TemplateNode* root = nullptr;
  const TemplateNode* self = nullptr;
  std::vector<const TemplateNode*> ancestors;  // self's parents, nearest first
};

struct TemplateApplyContext {
  GameObject* root = nullptr;
  GameObject* self = nullptr;
  std::string file;  // for messages
  GameObject* ResolvePath(const std::string& path) const;
};

// Finds a node by child path relative to the template root ("" is the root).
const TemplateNode* FindTemplateNode(const TemplateNode* root, std::string_view path);
// True when a component of `type` on `node` can be used as a T (probe instance).
bool TemplateNodeHas(const TemplateNode* node, const std::function<bool(Component*)>& isA);

// Field codecs: how a value of C++ type T is written in a template.
template <class T, class = void>
struct TemplateCodec;

template <>
struct TemplateCodec<bool> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    if (!v.is_boolean()) err = "expected true or false";
    return v.is_boolean();
  }
  static void Apply(const nlohmann::json& v, bool& out, const TemplateApplyContext&) { out = v.get<bool>(); }
};

template <class T>
struct TemplateCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    if constexpr (std::is_integral_v<T>) {
      using L = std::numeric_limits<T>;
      bool ok = v.is_number_unsigned()  ? v.get<uint64_t>() <= uint64_t(L::max())
                : v.is_number_integer() ? (long double)v.get<int64_t>() >= (long double)L::min() &&
                                              (long double)v.get<int64_t>() <= (long double)L::max()
                                        : false;
      if (!ok)
        err = v.is_number_integer()
                  ? "expected a whole number from " + std::to_string(L::min()) + " to " + std::to_string(L::max())
                  : "expected a whole number";
      return ok;
    } else {
      float f = 0;
      if (!v.is_number())
        err = "expected a number";
      else if (!JsonRead::ToFloat(v, f))
        err = "expected a number within float range";
      return err.empty();
    }
  }
  static void Apply(const nlohmann::json& v, T& out, const TemplateApplyContext&) {
    if constexpr (std::is_integral_v<T>) {
      out = v.get<T>();
    } else {
      float f = 0;
      if (JsonRead::ToFloat(v, f)) out = T(f);
    }
  }
};

template <>
struct TemplateCodec<std::string> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    if (!v.is_string()) err = "expected a text";
    return v.is_string();
  }
  static void Apply(const nlohmann::json& v, std::string& out, const TemplateApplyContext&) {
    out = v.get<std::string>();
  }
};

template <>
struct TemplateCodec<nlohmann::json> {
  static bool Check(const nlohmann::json&, const TemplateCheckContext&, std::string&) { return true; }
  static void Apply(const nlohmann::json& v, nlohmann::json& out, const TemplateApplyContext&) { out = v; }
};

bool CheckFloats(const nlohmann::json& v, size_t minCount, size_t maxCount, std::string& err);

template <>
struct TemplateCodec<Vec2> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    return CheckFloats(v, 2, 2, err);
  }
  static void Apply(const nlohmann::json& v, Vec2& out, const TemplateApplyContext&) {
    out = {v[0].get<float>(), v[1].get<float>()};
  }
};

template <>
struct TemplateCodec<Vec3> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    return CheckFloats(v, 2, 3, err);
  }
  static void Apply(const nlohmann::json& v, Vec3& out, const TemplateApplyContext&) {
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
  }
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
template <>
struct TemplateCodec<Color> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err);
  static void Apply(const nlohmann::json& v, Color& out, const TemplateApplyContext&);
};

template <>
struct TemplateCodec<SpriteRef> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err);
  static void Apply(const nlohmann::json& v, SpriteRef& out, const TemplateApplyContext&) {
    out.path = v.get<std::string>();
  }
};

template <class T>
struct TemplateCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    bool ok = (v.is_string() && EnumUtil<T>::Parse(v.get<std::string>())) ||
              (v.is_number_integer() && EnumUtil<T>::Parse(std::to_string(v.get<long long>())));
    if (!ok) {
      err = "expected one of";
      for (const auto& e : EnumInfo<T>::entries) err += std::string(" ") + e.name;
    }
    return ok;
  }
  static void Apply(const nlohmann::json& v, T& out, const TemplateApplyContext&) {
    out = *EnumUtil<T>::Parse(v.is_string() ? v.get<std::string>() : std::to_string(v.get<long long>()));
  }
};

// A reference to an object of the same template by child path.
template <>
struct TemplateCodec<GameObject*> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    if (!v.is_string()) {
      err = "expected a child path";
      return false;
    }
    if (!FindTemplateNode(ctx.root, v.get<std::string>())) {
      err = "no object at child path '" + v.get<std::string>() + "'";
      return false;
    }
    return true;
  }
  static void Apply(const nlohmann::json& v, GameObject*& out, const TemplateApplyContext& ctx) {
    out = ctx.ResolvePath(v.get<std::string>());
  }
};

// A component of the object at a child path.
template <class T>
struct TemplateCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    if (!TemplateCodec<GameObject*>::Check(v, ctx, err)) return false;
    const TemplateNode* node = FindTemplateNode(ctx.root, v.get<std::string>());
    if (!TemplateNodeHas(node, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; })) {
      err = "the object at '" + v.get<std::string>() + "' has no component of the field's type";
      return false;
    }
    return true;
  }
  static void Apply(const nlohmann::json& v, T*& out, const TemplateApplyContext& ctx) {
    GameObject* go = ctx.ResolvePath(v.get<std::string>());
    out = go ? go->GetComponent<T>() : nullptr;
  }
};

template <class T>
struct TemplateCodec<std::optional<T>> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return v.is_null() || TemplateCodec<T>::Check(v, ctx, err);
  }
  static void Apply(const nlohmann::json& v, std::optional<T>& out, const TemplateApplyContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    T value{};
    TemplateCodec<T>::Apply(v, value, ctx);
    out = std::move(value);
  }
};

template <class T>
struct TemplateCodec<std::vector<T>> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    if (!v.is_array()) {
      err = "expected a list";
      return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
      if (!TemplateCodec<T>::Check(v[i], ctx, err)) {
        err = "[" + std::to_string(i) + "]: " + err;
        return false;
      }
    return true;
  }
  static void Apply(const nlohmann::json& v, std::vector<T>& out, const TemplateApplyContext& ctx) {
    out.clear();
    for (const auto& e : v) {
      T value{};
      TemplateCodec<T>::Apply(e, value, ctx);
      out.push_back(std::move(value));
    }
  }
};

// One settable key of a component type.
struct FieldInfo {
  std::string key;
  std::string argKey;  // handlers only: the key of their argument ("arg")
  bool isHandler = false;
  std::function<bool(const nlohmann::json&, const TemplateCheckContext&, std::string&)> check;
  std::function<void(Component*, const nlohmann::json&, const TemplateApplyContext&)> apply;
};

// A component type that templates can name: its factory, its fields and the
// handlers it declares. Types derived from a registered base inherit the
// base's fields and handlers.
class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type, const ComponentType* base,
                std::function<Component*(GameObject*)> add, std::function<std::unique_ptr<Component>()> create)
      : m_name(std::move(name)), m_type(type), m_base(base), m_add(std::move(add)), m_create(std::move(create)) {}

  const std::string& name() const { return m_name; }
  std::type_index type() const { return m_type; }
  const ComponentType* base() const { return m_base; }
  Component* AddTo(GameObject* obj) const { return m_add(obj); }
  std::unique_ptr<Component> CreateProbe() const { return m_create(); }
  const FieldInfo* FindField(std::string_view key) const;
  // A field whose argument key is `key` ("arg" of "onClick").
  const FieldInfo* FindArgField(std::string_view key) const;
  const HandlerInfo* FindHandler(std::string_view name) const;

  void AddField(FieldInfo f) { m_fields.push_back(std::move(f)); }
  // A check of the component's fields together (after each field passed its own).
  using ComponentCheck = std::function<bool(const nlohmann::json& component, std::string& err)>;
  void SetCheck(ComponentCheck check) { m_check = std::move(check); }
  const ComponentCheck& check() const { return m_check; }
  FieldInfo& LastField() { return m_fields.back(); }
  void AddHandler(HandlerInfo h) { m_handlers.push_back(std::move(h)); }

 private:
  std::string m_name;
  std::type_index m_type;
  const ComponentType* m_base;
  std::function<Component*(GameObject*)> m_add;
  std::function<std::unique_ptr<Component>()> m_create;
  std::vector<FieldInfo> m_fields;
  std::vector<HandlerInfo> m_handlers;
  ComponentCheck m_check;
};

void BindTemplateHandler(const nlohmann::json& name, const nlohmann::json& arg, BoundHandler& out,
                         const TemplateApplyContext& ctx);
bool CheckTemplateHandler(const nlohmann::json& name, const TemplateCheckContext& ctx, std::string& err);

// Typed builder over a ComponentType, returned by TemplateRegistry::Register.
template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType* type) : m_type(type) {}

  template <class C, class M>
  ComponentTypeBuilder& Field(std::string key, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.key = std::move(key);
    f.check = [](const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
      return TemplateCodec<M>::Check(v, ctx, err);
    };
    f.apply = [member](Component* c, const nlohmann::json& v, const TemplateApplyContext& ctx) {
      TemplateCodec<M>::Apply(v, static_cast<T*>(c)->*member, ctx);
    };
    m_type->AddField(std::move(f));
    return *this;
  }
  // A number (or [min, max] pair) field that must lie within [lo, hi]: sizes,
  // rates and counts that content could otherwise blow up.
  template <class C, class M>
  ComponentTypeBuilder& Field(std::string key, M C::*member, double lo, double hi) {
    Field(std::move(key), member);
    FieldInfo& f = m_type->LastField();
    f.check = [check = std::move(f.check), lo, hi](const nlohmann::json& v, const TemplateCheckContext& ctx,
                                                   std::string& err) {
      if (!check(v, ctx, err)) return false;
      bool ok = true;
      auto in = [&](const nlohmann::json& n) {
        return n.is_number() && n.get<double>() >= lo && n.get<double>() <= hi;
      };
      if (v.is_array())
        for (const auto& e : v) ok = ok && in(e);
      else
        ok = in(v);
      auto text = [](double d) {
        return d == double((long long)d) ? std::to_string((long long)d) : nlohmann::json(d).dump();
      };
      if (!ok) err = "expected a value from " + text(lo) + " to " + text(hi);
      return ok;
    };
    return *this;
  }
  // Fields that bound each other (e.g. a looping particle system's cycle).
  ComponentTypeBuilder& Check(ComponentType::ComponentCheck check) {
    m_type->SetCheck(std::move(check));
    return *this;
  }
  // A value handed to a setter rather than stored in a member.
  template <class C, class V>
  ComponentTypeBuilder& Setter(std::string key, void (C::*setter)(V)) {
    static_assert(std::is_base_of_v<C, T>);
    using M = std::remove_cvref_t<V>;
    FieldInfo f;
    f.key = std::move(key);
    f.check = [](const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
      return TemplateCodec<M>::Check(v, ctx, err);
    };
    f.apply = [setter](Component* c, const nlohmann::json& v, const TemplateApplyContext& ctx) {
      M value{};
      TemplateCodec<M>::Apply(v, value, ctx);
      (static_cast<T*>(c)->*setter)(value);
    };
    m_type->AddField(std::move(f));
    return *this;
  }
  // A path kept as text that must also pass the check of codec `As` (a
  // picture path: a missing file is a template error, not a blank sprite).
  template <class As, class C>
  ComponentTypeBuilder& SetterAs(std::string key, void (C::*setter)(std::string)) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.key = std::move(key);
    f.check = [](const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
      return TemplateCodec<As>::Check(v, ctx, err);
    };
    f.apply = [setter](Component* c, const nlohmann::json& v, const TemplateApplyContext&) {
      (static_cast<T*>(c)->*setter)(v.get<std::string>());
    };
    m_type->AddField(std::move(f));
    return *this;
  }
  template <class As, class C>
  ComponentTypeBuilder& FieldAs(std::string key, std::string C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.key = std::move(key);
    f.check = [](const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
      return TemplateCodec<As>::Check(v, ctx, err);
    };
    f.apply = [member](Component* c, const nlohmann::json& v, const TemplateApplyContext&) {
      static_cast<T*>(c)->*member = v.get<std::string>();
    };
    m_type->AddField(std::move(f));
    return *this;
  }
  // A control's handler slot: `key` names the handler, `argKey` its argument.
  template <class C>
  ComponentTypeBuilder& HandlerSlot(std::string key, std::string argKey, BoundHandler C::*member) {
    FieldInfo f;
    f.key = std::move(key);
    f.argKey = std::move(argKey);
    f.isHandler = true;
    f.check = [](const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
      return CheckTemplateHandler(v, ctx, err);
    };
    // The template hands a handler slot {"handler": name, "arg": argument}.
    f.apply = [member](Component* c, const nlohmann::json& v, const TemplateApplyContext& ctx) {
      BindTemplateHandler(v.at("handler"), v.value("arg", nlohmann::json()), static_cast<T*>(c)->*member, ctx);
    };
    m_type->AddField(std::move(f));
    return *this;
  }

  // Handlers the type declares, by name.
  template <class C>
  ComponentTypeBuilder& Handler(std::string name, void (C::*fn)()) {
    m_type->AddHandler({std::move(name), [fn](Component* c, const HandlerArg&) { (static_cast<T*>(c)->*fn)(); }});
    return *this;
  }
  template <class C>
  ComponentTypeBuilder& Handler(std::string name, void (C::*fn)(int)) {
    m_type->AddHandler(
        {std::move(name), [fn](Component* c, const HandlerArg& a) { (static_cast<T*>(c)->*fn)(a.Int()); }});
    return *this;
  }
  template <class C>
  ComponentTypeBuilder& Handler(std::string name, void (C::*fn)(const std::string&)) {
    m_type->AddHandler(
        {std::move(name), [fn](Component* c, const HandlerArg& a) { (static_cast<T*>(c)->*fn)(a.String()); }});
    return *this;
  }
  template <class C>
  ComponentTypeBuilder& Handler(std::string name, void (C::*fn)(GameObject*)) {
    m_type->AddHandler(
        {std::move(name), [fn](Component* c, const HandlerArg& a) { (static_cast<T*>(c)->*fn)(a.sender); }});
    return *this;
  }
  template <class C>
  ComponentTypeBuilder& Handler(std::string name, void (C::*fn)(bool)) {
    m_type->AddHandler(
        {std::move(name), [fn](Component* c, const HandlerArg& a) { (static_cast<T*>(c)->*fn)(a.isOn); }});
    return *this;
  }

 private:
  ComponentType* m_type;
};

// Every component type a template may name. Filled at start-up from the
// types that register themselves (TemplateTypeRegistrar, at the bottom of
// each component's source file) and from tests' own sets; read-only
// afterwards.
class TemplateRegistry {
 public:
  static TemplateRegistry& Get();

  // A type that registers itself: its name, its class, the registered class
  // it inherits fields from (none: Component), and what registers it.
  struct LinkedType {
    std::string name;
    std::type_index type;
    std::optional<std::type_index> base;
    std::function<void(TemplateRegistry&)> registerType;
  };
  // Runs during static initialisation, before main (TemplateTypeRegistrar):
  // keeps `type` for RegisterLinked of every registry.
  static void AddLinked(LinkedType type);
  // Registers every self-registering type linked into the program, once per
  // registry (again after ResetForTests): each base before the types derived
  // from it, otherwise in name order, so the order does not depend on the
  // link. A type whose base is never registered is an error in errors().
  void RegisterLinked();

  // Registers T under `name`; `Base` (a registered type, or Component)
  // lends its fields and handlers. A name registered twice is an error: the
  // first registration stays, errors() names the second, and the builder
  // returned for it fills a type no template can reach.
  template <class T, class Base = Component>
  ComponentTypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    const ComponentType* base = std::is_same_v<Base, Component> ? nullptr : Find(std::type_index(typeid(Base)));
    auto type = std::make_unique<ComponentType>(
        name, std::type_index(typeid(T)), base, [](GameObject* o) -> Component* { return o->AddComponent<T>(); },
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    return ComponentTypeBuilder<T>(Add(std::move(type)));
  }

  // Runs `registerTypes` the first time the set `setName` is asked for:
  // start-up code may run more than once in a process (every test starts
  // an engine), a registration set only once. For tests' own probe types;
  // the program's components register themselves (RegisterLinked).
  void RegisterSet(std::string_view setName, const std::function<void()>& registerTypes);
  // One message per name registered twice ("template type 'X' is
  // registered twice"); start-up stops when there are any.
  const std::vector<std::string>& errors() const { return m_errors; }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  // The registered type of a live component (its most derived registered type).
  const ComponentType* TypeOf(const Component* c) const;

  // Tests only: forgets every type, set and error. Nothing that names a
  // type (a loaded template, a live object) may outlive this.
  void ResetForTests();

 private:
  // Keeps `type` and returns it; under a taken name it is recorded in
  // m_errors and kept apart, out of reach of Find.
  ComponentType* Add(std::unique_ptr<ComponentType> type);

  std::vector<std::unique_ptr<ComponentType>> m_types;
  std::vector<std::unique_ptr<ComponentType>> m_rejected;
  std::map<std::string, const ComponentType*, std::less<>> m_byName;
  std::map<std::type_index, const ComponentType*> m_byType;
  std::vector<std::string> m_sets;
  std::vector<std::string> m_errors;
  bool m_linkedRegistered = false;
};
