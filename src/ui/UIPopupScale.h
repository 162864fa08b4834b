#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "ui/UIPopup.h"

// A popup that scales in when shown and closes after a short delay.
class UIPopupScale : public UIPopup {
 public:
  std::vector<GameObject*> tsmScaleList;

  PopupAnimateType animType() const override { return PopupAnimateType::Scale; }
  void SetPopupScale(float scale) override {
    for (GameObject* o : tsmScaleList)
      if (o) o->transform()->SetLocalScale({scale, scale, 1});
  }
};
