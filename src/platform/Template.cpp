/*
 * Turns the JSON text of an object template into a checked node tree and builds live objects from
 * it. Parse works in three passes (objects, component types, field values), because checking a
 * field may need the types on other nodes; the first problem ends parsing with a message and no
 * template. Instantiate then creates the objects and components while the root is inactive,
 * applies the stored values in a second walk, and sets the root's active state last. Nodes and
 * live objects are matched purely by position, so both walks must keep the same order.
 */
#include "platform/Template.h"

#include "platform/GameObject.h"
#include "platform/JsonRead.h"
#include "platform/Layers.h"
#include "platform/TemplateRegistry.h"

namespace {

using nlohmann::json;

// Holds references to the caller's file name and error text, so it must not outlive the Parse call
// that creates it.
struct Parser {
  const std::string& file;
  std::string& error;

  bool Fail(const std::string& where, const std::string& problem) {
    error = file + ": " + where + ": " + problem;
    return false;
  }

  // The root's own name is left out, because the walk stops at the node without a parent: Button
  // under Panel under the root gives "Panel/Button", and the root gives "(root)".
  static std::string PathOf(const TemplateNode* n) {
    std::string p;
    for (; n && n->parent; n = n->parent) p = n->name + (p.empty() ? "" : "/" + p);
    return p.empty() ? "(root)" : p;
  }

  bool ReadVec(const json& v, const std::string& where, const char* key, Vec3& out) {
    std::string err;
    if (!CheckFloats(v, 2, 3, err)) return Fail(where + "." + key, err);
    JsonRead::ToFloat(v[0], out.x);
    JsonRead::ToFloat(v[1], out.y);
    // With two numbers, z keeps the value that the caller passed in.
    if (v.size() > 2) JsonRead::ToFloat(v[2], out.z);
    return true;
  }

  // Pass 1: the object tree with its own keys; components only by type.
  bool ReadNode(const json& j, TemplateNode& node, const std::string& where,
                std::vector<std::pair<TemplateNode*, const json*>>& pending) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (const auto& [key, v] : j.items()) {
      std::string at = where + "." + key;
      if (key == "name") {
        if (!v.is_string()) return Fail(at, "expected a text");
        node.name = v.get<std::string>();
      } else if (key == "active") {
        if (!v.is_boolean()) return Fail(at, "expected true or false");
        node.active = v.get<bool>();
      } else if (key == "tag") {
        if (!v.is_string()) return Fail(at, "expected a text");
        node.tag = v.get<std::string>();
      } else if (key == "layer") {
        // The branch is empty because ToInt has already stored the number. Whatever it rejects is
        // tried as a layer name, and a number outside 0 to 31 ends in the error below.
        if (JsonRead::ToInt(v, node.layer, 0, 31)) {
        } else if (v.is_string() && Layers::NameToLayer(v.get<std::string>()) >= 0) {
          node.layer = Layers::NameToLayer(v.get<std::string>());
        } else {
          return Fail(at, "unknown layer " + v.dump());
        }
      } else if (key == "position") {
        if (!ReadVec(v, where, "position", node.position)) return false;
      } else if (key == "scale") {
        // Reset first so that a two-number scale such as [2, 3] leaves z at 1.
        node.scale = Vec3::One();
        if (!ReadVec(v, where, "scale", node.scale)) return false;
      } else if (key == "rotation") {
        if (!JsonRead::ToFloat(v, node.rotation)) return Fail(at, "expected a number of degrees");
      } else if (key == "components") {
        // Only the shape is checked here; the list itself is queued after the loop.
        if (!v.is_array()) return Fail(at, "expected a list");
      } else if (key == "children") {
        if (!v.is_array()) return Fail(at, "expected a list");
        for (size_t i = 0; i < v.size(); ++i) {
          auto child = std::make_unique<TemplateNode>();
          // Set before the recursion, which uses the parent link to tell the root from other
          // objects when it builds paths and requires names.
          child->parent = &node;
          // The name is read ahead because the child's own keys are not parsed yet and errors
          // inside it need a path. A third child without a name is reported as "children[2]".
          std::string childName = v[i].is_object() && v[i].contains("name") && v[i]["name"].is_string()
                                      ? v[i]["name"].get<std::string>()
                                      : "children[" + std::to_string(i) + "]";
          std::string childWhere = (node.parent ? where + "/" : std::string()) + childName;
          if (!ReadNode(v[i], *child, childWhere, pending)) return false;
          // Nodes are held by pointer, so the addresses already queued in `pending` stay valid as
          // this list grows.
          node.children.push_back(std::move(child));
        }
      } else {
        return Fail(at,
                    "unknown key (an object has name, active, tag, layer, position, rotation, scale, "
                    "components, children)");
      }
    }
    // Only the root may go without a name.
    if (node.name.empty() && node.parent) return Fail(where, "an object needs a name");
    // Queued after the children have been read, so a child's entry comes before its parent's. Its
    // ancestors' types would therefore still be unknown if types and fields shared one pass. The
    // stored pointer leads into the parsed document, which must stay alive until the last pass.
    if (j.contains("components")) pending.emplace_back(&node, &j["components"]);
    return true;
  }

  // Pass 2: component types, with every child path known.
  bool ReadTypes(TemplateNode& node, const json& list) {
    const TemplateRegistry& reg = TemplateRegistry::Get();
    std::string where = PathOf(&node);
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      std::string at = where + ": components[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return Fail(at, "a component needs a \"type\"");
      const ComponentType* type = reg.Find(c["type"].get<std::string>());
      if (!type) return Fail(at + ".type", "unknown component type '" + c["type"].get<std::string>() + "'");
      // Each list entry either adds one component or fails the parse, so components[i] always
      // belongs to list[i]; ReadFields depends on that.
      node.components.push_back({type, {}});
    }
    return true;
  }

  // Pass 3: field values, with every component type known (handlers look
  // for the behaviour that declares them on the object and its parents).
  bool ReadFields(const TemplateNode* root, TemplateNode& node, const json& list) {
    std::string where = PathOf(&node);
    TemplateCheckContext ctx;
    ctx.root = root;
    ctx.self = &node;
    // Nearest parent first, ending with the root.
    for (const TemplateNode* p = node.parent; p; p = p->parent) ctx.ancestors.push_back(p);
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      auto& data = node.components[i];
      for (const auto& [key, v] : c.items()) {
        if (key == "type") continue;
        std::string at = where + ": " + data.type->name() + "." + key;
        if (const FieldInfo* f = data.type->FindField(key)) {
          std::string err;
          if (!f->check(v, ctx, err)) return Fail(at, err);
          if (f->isHandler) {
            // A handler and its argument are stored as one value: "Open" with 3 under the field's
            // argKey becomes {"handler": "Open", "arg": 3}. Without an argument, "arg" is absent.
            json slot = {{"handler", v}};
            if (c.contains(f->argKey)) slot["arg"] = c[f->argKey];
            data.fields.emplace_back(f, std::move(slot));
          } else {
            data.fields.emplace_back(f, v);
          }
        } else if (!data.type->FindArgField(key)) {
          // Argument keys do not end up here; their values are read together with the handler they
          // belong to.
          return Fail(at, "unknown field of " + data.type->name());
        }
      }
      // The type's own check runs after each field has passed alone, and it sees the whole
      // component object.
      std::string err;
      // The check names its key: "duration: ...".
      if (data.type->check() && !data.type->check()(c, err)) {
        error = file + ": " + where + ": " + data.type->name() + "." + err;
        return false;
      }
    }
    return true;
  }
};

// Creates objects and components but sets no component fields. The object's own name and active
// state are left to the caller, which is how Instantiate can keep the root inactive throughout.
// Children and components are added in node order, the order Apply relies on.
void Build(const TemplateNode& node, GameObject* obj) {
  obj->tag = node.tag;
  obj->layer = node.layer;
  Transform* t = obj->transform();
  t->SetLocalPosition(node.position);
  t->SetLocalRotation(node.rotation);
  t->SetLocalScale(node.scale);
  for (const auto& child : node.children) {
    GameObject* c = GameObject::Create(child->name, obj);
    c->SetActive(child->active);
    Build(*child, c);
  }
  for (const auto& comp : node.components) comp.type->AddTo(obj);
}

// Runs after Build has finished the whole tree, so a value can be applied with every object and
// component already in place. The two bounds in each loop keep the walk within both lists if their
// lengths differ.
void Apply(const TemplateNode& node, GameObject* obj, TemplateApplyContext& ctx) {
  // The context is shared by the whole walk, so `self` is set on entry and the object's own fields
  // are applied before the recursion changes it.
  ctx.self = obj;
  const auto& comps = obj->components();
  for (size_t i = 0; i < node.components.size() && i < comps.size(); ++i)
    for (const auto& [field, value] : node.components[i].fields) field->apply(comps[i].get(), value, ctx);
  const auto& kids = obj->children();
  for (size_t i = 0; i < node.children.size() && i < kids.size(); ++i) Apply(*node.children[i], kids[i].get(), ctx);
}

}  // namespace

// Returns null with `error` filled in on failure.
std::unique_ptr<Template> Template::Parse(std::string_view text, const std::string& file, std::string& error) {
  // The nesting bound of the reader also bounds the recursion over children.
  json j;
  if (!JsonRead::Parse(text, file, j, error, /*comments=*/true)) return nullptr;
  auto t = std::unique_ptr<Template>(new Template());
  t->m_file = file;
  t->m_root = std::make_unique<TemplateNode>();
  Parser p{file, error};
  std::vector<std::pair<TemplateNode*, const json*>> pending;
  if (!p.ReadNode(j, *t->m_root, "(root)", pending)) return nullptr;
  // Types are resolved for all nodes before the first field is checked, so the two loops cannot be
  // merged.
  for (auto& [node, list] : pending)
    if (!p.ReadTypes(*node, *list)) return nullptr;
  for (auto& [node, list] : pending)
    if (!p.ReadFields(t->m_root.get(), *node, *list)) return nullptr;
  return t;
}

// The template is only read, so each call builds a new, separate tree from the same nodes.
GameObject* Template::Instantiate(GameObject* parent) const {
  GameObject* root = GameObject::Create(m_root->name, parent);
  // Built inactive so that no Awake runs before every field is set.
  root->SetActive(false);
  Build(*m_root, root);
  TemplateApplyContext ctx;
  ctx.root = root;
  ctx.file = m_file;
  Apply(*m_root, root, ctx);
  // Done last, and a template whose root is marked inactive stays inactive for the caller to
  // enable.
  root->SetActive(m_root->active);
  return root;
}
