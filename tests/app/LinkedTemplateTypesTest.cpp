// Every component type that registers itself in the sources is registered
// in a test program that links the game: the folder libraries are linked
// whole, so no registrar object is dropped for want of a reference. (The
// game executable's are checked by `game --validate` over the shipped
// templates.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/TemplateRegistry.h"

namespace {

// The names given to TemplateTypeRegistrar objects in src/, with their file.
std::vector<std::pair<std::string, std::string>> RegistrarNamesInSources() {
  const std::regex registrar(R"re(TemplateTypeRegistrar<[^;]*?>\s+\w+\(\s*"([^"]+)")re");
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(GAME_SOURCE_DIR) + "/src")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), registrar), end; it != end; ++it)
      names.emplace_back((*it)[1].str(), entry.path().string());
  }
  return names;
}

TEST(LinkedTemplateTypes, EveryRegistrarInTheSourcesIsRegistered) {
  ASSERT_TRUE(Game::RegisterTemplateTypes());
  const auto names = RegistrarNamesInSources();
  // The lobby and the screens alone hold more than this: fewer means the
  // pattern no longer finds the registrars, not that all is well.
  ASSERT_GE(names.size(), 20u);
  for (const auto& [name, file] : names)
    EXPECT_NE(TemplateRegistry::Get().Find(name), nullptr) << name << " (" << file << ") is not linked in";
}

}  // namespace
