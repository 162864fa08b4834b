/*
 * Picks the language of the game's texts and reads them from the local_string table. Initialize
 * settles one static language from the launch option, the stored choice or the device, in that
 * order, and Get uses it to select a column of the row found by key. Codes and columns are both
 * indexed by the numeric Language value, so these arrays must keep the enum's order. Until the
 * table is loaded, Get finds no row and returns the key.
 */
#include "data/LocalString.h"

#include <array>

#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

constexpr std::array<const char*, 12> Codes = {"ko", "en", "de", "hi", "ru", "br", "tw", "it", "fr", "es", "jp", "tr"};

// The column of each language, in Language order.
constexpr std::array<std::string local_stringRow::*, 12> Columns = {
    &local_stringRow::text_kr, &local_stringRow::text_en, &local_stringRow::text_de, &local_stringRow::text_hi,
    &local_stringRow::text_ru, &local_stringRow::text_br, &local_stringRow::text_tw, &local_stringRow::text_it,
    &local_stringRow::text_fr, &local_stringRow::text_es, &local_stringRow::text_jp, &local_stringRow::text_tr};

struct DeviceMapping {
  const char* iso;  // ISO 639-1 (and the legacy code for Hebrew)
  LocalString::Language language;
};

using L = LocalString::Language;
// Compared with lower-cased input, so these codes must be lower case. English and Hindi are absent
// because FromSystemLanguage settles them after its loop.
constexpr DeviceMapping DeviceLanguages[] = {
    {"ko", L::ko}, {"de", L::de}, {"hu", L::de}, {"ru", L::ru}, {"be", L::ru}, {"bg", L::ru},
    {"et", L::ru}, {"he", L::ru}, {"iw", L::ru}, {"lv", L::ru}, {"lt", L::ru}, {"uk", L::ru},
    {"pt", L::br}, {"zh", L::tw}, {"it", L::it}, {"fr", L::fr}, {"ar", L::fr}, {"es", L::es},
    {"eu", L::es}, {"ca", L::es}, {"ja", L::jp}, {"tr", L::tr}, {"el", L::tr},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void LocalString::Initialize() {
  const std::string& forced = LaunchOptions::Get().lang;
  if (!forced.empty()) {
    Language chosen;
    // A game code such as "jp" matches directly; "pt-BR" is not one, so it goes through the device
    // mapping and gives br.
    lang = FromCode(forced, chosen) ? chosen : FromSystemLanguage(forced, forced);
    return;
  }
  // -1 marks an absent preference, since 0 is a valid choice (English).
  const int stored = Prefs::GetInt(LanguagePrefKey, -1);
  if (stored >= 0) {
    lang = FromChoiceIndex(stored);
    return;
  }
  lang = FromSystemLanguage(Device::SystemLanguage(), Device::CultureName());
}

// Indexes 0 and 1 are swapped against the enum, where ko is 0 and en is 1; from 2 on both agree,
// so 5 gives br.
LocalString::Language LocalString::FromChoiceIndex(int32_t index) {
  if (index == 0) return Language::en;
  if (index == 1) return Language::ko;
  if (index >= 2 && index <= 11) return static_cast<Language>(index);
  return Language::en;
}

LocalString::Language LocalString::FromSystemLanguage(std::string_view languageCode, std::string_view cultureName) {
  // "pt-BR", "pt_BR.UTF-8", "zh-Hant-TW": the language is the first part.
  const std::string code = Lower(languageCode.substr(0, languageCode.find_first_of("-_.@")));
  for (const DeviceMapping& m : DeviceLanguages) {
    if (code == m.iso) return m.language;
  }
  // Case is kept here: "hi_IN.UTF-8" becomes "hi-IN" and matches, while "hi" alone gives English.
  std::string culture(cultureName.substr(0, cultureName.find_first_of(".@")));
  for (char& c : culture)
    if (c == '_') c = '-';
  return culture == "hi-IN" ? Language::hi : Language::en;
}

bool LocalString::FromCode(std::string_view code, Language& out) {
  const std::string lower = Lower(code);
  for (size_t i = 0; i < Codes.size(); ++i) {
    if (lower == Codes[i]) {
      out = static_cast<Language>(i);
      return true;
    }
  }
  return false;
}

const char* LocalString::Code(Language value) {
  // A negative value becomes a huge size_t, so the single upper-bound check rejects it too.
  const auto i = static_cast<size_t>(value);
  return i < Codes.size() ? Codes[i] : "en";
}

std::string LocalString::Get(std::string_view key) {
  const local_stringRow* row = TableManager::Instance()->local_stringList.GetRow(key);
  if (!row) {
    Log::Once("LocalString:" + std::string(key), "LocalString: no text for key \"", key, "\"");
    return std::string(key);
  }
  const int32_t index = static_cast<int32_t>(lang);
  return row->*Columns[(index >= 0 && index <= 11) ? index : static_cast<int32_t>(Language::en)];
}

bool LocalString::IsGDPR() {
  return lang != Language::ko && lang != Language::hi && lang != Language::tw && lang != Language::jp;
}
