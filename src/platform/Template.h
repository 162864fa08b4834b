#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

class ComponentType;
struct FieldInfo;
class GameObject;

// One object of a template, as parsed and validated at load.
struct TemplateNode {
  struct ComponentData {
    const ComponentType* type = nullptr;
    // Validated values by field; handler slots carry {"handler", "arg"}.
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
  };

  std::string name;
  bool active = true;
  std::string tag = "Untagged";
  int layer = 0;
  Vec3 position;
  float rotation = 0;
  Vec3 scale = Vec3::One();
  std::vector<ComponentData> components;
  std::vector<std::unique_ptr<TemplateNode>> children;
  const TemplateNode* parent = nullptr;
};

// An object template: a tree of named objects with components and their
// field values, parsed from JSON and checked once at load:
//
//   { "name": "Popup_SystemMessage", "active": true, "layer": "UI",
//     "position": [0, 0], "scale": [1, 1], "rotation": 0, "tag": "Untagged",
//     "components": [ { "type": "RectTransform", "anchorMin": [0, 0], ... },
//                     { "type": "Button", "onClick": "OnMoveAction", "arg": 2 } ],
//     "children": [ { "name": "Panel", ... } ] }
//
// Object references are child paths from the template root ("Panel/Title";
// "" is the root). Instantiate builds a fresh copy each time; nothing of one
// instance is shared with another.
class Template {
 public:
  // Nullptr and `error` ("<file>: <key path>: <problem>") when the text is
  // not a valid template; an unknown component type, field or handler, a bad
  // value or a dangling child path are all errors.
  static std::unique_ptr<Template> Parse(std::string_view text, const std::string& file, std::string& error);

  // The new root is owned by `parent`, or by the scene's root list. Awake and
  // OnEnable of the copy run after every field and reference is set, when
  // the root becomes active (if the template's root is active).
  GameObject* Instantiate(GameObject* parent = nullptr) const;

  const std::string& file() const { return m_file; }
  const TemplateNode& root() const { return *m_root; }

 private:
  std::string m_file;
  std::unique_ptr<TemplateNode> m_root;
};
