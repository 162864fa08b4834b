#include "screens/ScreensTemplateTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "screens/GameScreen.h"
#include "ui/ScreenBase.h"

void RegisterScreensTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<GameScreen, ScreenBase>("GameScreen")
      .Field("controlRoot", &GameScreen::controlRoot)
      .Field("controlImage", &GameScreen::controlImage)
      .Handler("OnMoveAction", &GameScreen::OnMoveAction)
      .Handler("OnTutorialMoveAction", &GameScreen::OnTutorialMoveAction);
}
