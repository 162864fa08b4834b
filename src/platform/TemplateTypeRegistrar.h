#pragma once

#include <type_traits>
#include <typeindex>

#include "platform/TemplateRegistry.h"

// Makes a component type nameable by templates from its own source file. At
// namespace scope, at the bottom of the class's .cpp:
//
//   const TemplateTypeRegistrar<LobbyScreen, ScreenBase> registrar("LobbyScreen", [](auto& type) {
//     type.Field("labelScore", &LobbyScreen::labelScore).Handler("OnSetting", &LobbyScreen::OnSetting);
//   });
//
// (A builder call with template arguments, SetterAs<SpriteRef>, needs the
// parameter spelled ComponentTypeBuilder<T>& instead of auto&.)
// The object only records the type before main; TemplateRegistry::
// RegisterLinked (Engine::Init, the game's start-up) registers it, after
// `Base` (a registered type, or Component: no inherited fields). The folder
// libraries are linked whole (cmake/Layers.cmake), so a registrar nothing
// else refers to still reaches the program.
template <class T, class Base = Component>
class TemplateTypeRegistrar {
 public:
  using Fields = void (*)(ComponentTypeBuilder<T>&);

  explicit TemplateTypeRegistrar(const char* name, Fields fields = nullptr) {
    static_assert(std::is_base_of_v<Base, T>);
    std::optional<std::type_index> base;
    if constexpr (!std::is_same_v<Base, Component>) base = std::type_index(typeid(Base));
    TemplateRegistry::AddLinked({name, std::type_index(typeid(T)), base, [name, fields](TemplateRegistry& registry) {
                                   ComponentTypeBuilder<T> type = registry.Register<T, Base>(name);
                                   if (fields) fields(type);
                                 }});
  }
};
