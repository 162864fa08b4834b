/*
 * Fills one costume icon from a copy of the account's costume record and passes taps back by
 * costume id. Set rewrites the pooled icon and resets its separator, text root and count, so
 * SetLine, SetTextRoot and SetCount last only when called after it. The copy then feeds both
 * button handlers: OnSelected reports the id directly, while OnBuyProduct first checks the
 * balances. Before the first Set there is no record, and both handlers report nothing.
 */
#include "lobby/ItemIcon.h"

#include <string>

#include "data/costumeRow.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "resources/ItemIconManager.h"
#include "sound/SoundManager.h"
#include "ui/GlobalUtils.h"
#include "ui/StateToggle.h"

namespace {
void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
// Null past the end, so a template with fewer price areas than prices still shows those it has.
template <typename T>
T* At(const std::vector<T*>& v, size_t i) {
  return i < v.size() ? v[i] : nullptr;
}
}  // namespace

void ItemIcon::Set(const CostumeItemData& costume, bool isEquipped, std::function<void(int)> cb) {
  data = costume;
  const bool isDefault = GlobalUtils::Instance()->IsDefaultCostume(costume.Id());
  Show(emptyRoot, isDefault);
  Show(normalRoot, !isDefault);
  // A default costume gets no buy button or lock, even when IsHas is false.
  const bool forSale = !isDefault && !costume.IsHas();
  Show(buttonRoot, forSale);
  Show(goLockObj, forSale);
  Show(checkObj, isEquipped);
  SetTextRoot(true);
  SetLine(false);
  if (labelCountText) labelCountText->SetText("");
  if (labelId) labelId->SetText(costume.Name_Newline());

  const costumeRow* row = costume.Base();
  // Stays empty without a row, an icon name or an icon manager, which hides the image below.
  SpriteRef icon;
  if (row && !row->icon_img.empty() && ItemIconManager::IsInstanceExists())
    icon = ItemIconManager::Instance()->Get(row->icon_img);
  if (iconImg) {
    // An icon name the atlas lacks is bad content: show nothing rather than a blank quad.
    iconImg->gameObject()->SetActive(!icon.empty());
    iconImg->SetSprite(icon);
  }

  const std::array<TokenPrice, 2> prices = costume.Prices();
  for (size_t i = 0; i < prices.size(); ++i) {
    // A negative index means the slot has no price: its area is hidden, and its old icon and
    // amount stay unseen.
    const int index = GlobalUtils::GetTokenIndexByText(prices[i].type);
    Show(At(tokenRoot, i), index >= 0);
    if (index < 0) continue;
    if (StateToggle* toggle = At(tokenToggle, i)) toggle->Set(index);
    if (Label* label = At(tokenText, i)) label->SetText(std::to_string(prices[i].value));
  }
  // buy_callback is left alone here; a reused icon keeps its earlier one until SetBuyCallback
  // replaces it.
  callback = std::move(cb);
}

void ItemIcon::SetTextRoot(bool value) { Show(textRoot, value); }

void ItemIcon::SetLine(bool value) { Show(lineObj, value); }

void ItemIcon::SetCount(int count) {
  if (labelCountText) labelCountText->SetText("x" + std::to_string(count));
}

void ItemIcon::OnSelected() {
  if (callback && data) callback(data->Id());
}

bool ItemIcon::CheckToken() const { return data && data->CheckToken(); }

void ItemIcon::OnBuyProduct() {
  if (SoundManager* sound = Sound()) sound->Play("UI_all_button_03");
  if (!data) return;
  if (!CheckToken()) {
    TokenPrice::ShowTokenFailed();
    return;
  }
  if (buy_callback) buy_callback(data->Id());
}

bool ItemIcon::BuyShown() const { return buttonRoot && buttonRoot->activeSelf(); }

bool ItemIcon::IconShown() const { return iconImg && iconImg->gameObject()->activeSelf(); }

namespace {
const TemplateTypeRegistrar<ItemIcon> registrar("ItemIcon", [](auto& type) {
  type.Field("labelId", &ItemIcon::labelId)
      .Field("labelCountText", &ItemIcon::labelCountText)
      .Field("iconImg", &ItemIcon::iconImg)
      .Field("checkObj", &ItemIcon::checkObj)
      .Field("emptyRoot", &ItemIcon::emptyRoot)
      .Field("normalRoot", &ItemIcon::normalRoot)
      .Field("textRoot", &ItemIcon::textRoot)
      .Field("lineObj", &ItemIcon::lineObj)
      .Field("buttonRoot", &ItemIcon::buttonRoot)
      .Field("goLockObj", &ItemIcon::goLockObj)
      .Field("tokenRoot", &ItemIcon::tokenRoot)
      .Field("tokenToggle", &ItemIcon::tokenToggle)
      .Field("tokenText", &ItemIcon::tokenText)
      .Handler("OnSelected", &ItemIcon::OnSelected)
      .Handler("OnBuyProduct", &ItemIcon::OnBuyProduct);
});
}  // namespace
