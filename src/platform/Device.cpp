/*
 * Answers questions about the user's language and passes pointer, screen saver, link and quit
 * requests on to SDL or the engine. The settings live in file-level variables, so they outlast any
 * one Engine. Calls made without a current engine are tolerated.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace {
std::string g_languageOverride;
std::string g_lastUrl;
int g_sleepTimeout = 0;
bool g_cursorConfined = false;

// "pt_BR.UTF-8" -> "pt-BR"; "C"/"POSIX" -> "".
std::string FromPosixLocale(const char* value) {
  if (!value || !*value) return {};
  std::string s(value);
  if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return {};
  // Drops the encoding and modifier; with neither present, find_first_of gives npos and the whole
  // string stays.
  s = s.substr(0, s.find_first_of(".@:"));
  for (char& c : s)
    if (c == '_') c = '-';
  return s;
}
}  // namespace

void Device::SetLanguageOverride(std::string code) { g_languageOverride = std::move(code); }

std::string Device::SystemLanguage() {
  if (!g_languageOverride.empty()) return g_languageOverride;
  // SDL ends the list with an entry whose language is null, so the first one can be read even if
  // the list is empty. A single SDL_free releases it all.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    if (locales[0].language) {
      code = locales[0].language;
      if (locales[0].country) code += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  // The POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string code = FromPosixLocale(std::getenv(var));
    if (!code.empty()) return code;
  }
  return "en";
}

std::string Device::CultureName() {
  std::string code = SystemLanguage();
  if (code.find('-') != std::string::npos) return code;
  // A language without a country gets its main culture.
  static const struct {
    const char* lang;
    const char* culture;
  } Main[] = {{"en", "en-US"}, {"ko", "ko-KR"}, {"ja", "ja-JP"}, {"zh", "zh-TW"}, {"hi", "hi-IN"}, {"pt", "pt-BR"},
              {"es", "es-ES"}, {"ru", "ru-RU"}, {"de", "de-DE"}, {"fr", "fr-FR"}, {"it", "it-IT"}, {"tr", "tr-TR"}};
  for (const auto& m : Main)
    if (code == m.lang) return m.culture;
  // Other languages use their own code as the country: "nl" becomes "nl-NL".
  std::string upper = code;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return code + "-" + upper;
}

void Device::SetCursorConfined(bool confined) {
  // The wish is remembered, so it can take effect later when the window enters full screen.
  g_cursorConfined = confined;
  ApplyCursorConfinement();
}

void Device::ApplyCursorConfinement() {
  // A phone has no pointer to keep in; on a desktop a window that holds the
  // pointer is a trap, so confinement applies in full screen only.
  Engine* e = Engine::Current();
  SDL_Window* w = e ? e->window().sdlWindow() : nullptr;
  if (!w || e->options().headless) return;
  // This mask contains the bit of ordinary full screen too, so both modes count.
  bool full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowGrab(w, g_cursorConfined && full ? SDL_TRUE : SDL_FALSE);
}

void Device::SetSleepTimeout(int timeout) {
  g_sleepTimeout = timeout;
  // Any value other than -1 lets the screen saver run; the number itself is just stored.
  if (timeout == -1)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

int Device::sleepTimeout() { return g_sleepTimeout; }

void Device::OpenURL(const std::string& url) {
  // Recorded before the headless check, so lastOpenedURL also reports links that were not opened.
  g_lastUrl = url;
  Engine* e = Engine::Current();
  if (e && e->options().headless) {
    Log::Info("open url (headless, not opened): ", url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open ", url, ": ", SDL_GetError());
}

const std::string& Device::lastOpenedURL() { return g_lastUrl; }

bool Device::BackKeyPressed() { return Input::GetKeyDown(Key::Escape); }

void Device::Quit() {
  if (Engine* e = Engine::Current()) e->RequestQuit();
}
