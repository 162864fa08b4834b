/*
 * Binds the names used by screen templates to the C++ screen classes: a type name to a class
 * derived from ScreenBase, field names to its member pointers and handler names to its methods.
 */
#include "screens/ScreenTemplateTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "screens/EndingScreen.h"
#include "screens/GameScreen.h"
#include "screens/IntroScreen.h"
#include "screens/TitleScreen.h"
#include "screens/TutorialScreen.h"

void RegisterScreenTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  // The strings are the link to the templates, so changing one means changing the templates that
  // use it, while a C++ member can be renamed freely if its pointer here follows.
  r.Register<IntroScreen, ScreenBase>("IntroScreen")
      .Field("sceneList", &IntroScreen::sceneList)
      .Field("goLogo", &IntroScreen::goLogo)
      .Field("skipObj", &IntroScreen::skipObj)
      .Handler("Skip", &IntroScreen::Skip);
  r.Register<TitleScreen, ScreenBase>("TitleScreen")
      .Field("goTitleText", &TitleScreen::goTitleText)
      .Field("goReset", &TitleScreen::goReset)
      .Handler("OnGameStart", &TitleScreen::OnGameStart)
      .Handler("OnResetData", &TitleScreen::OnResetData);
  // Registered without fields or handlers: templates can name the type but bind nothing of its
  // own.
  r.Register<TutorialScreen, ScreenBase>("TutorialScreen");
  r.Register<GameScreen, ScreenBase>("GameScreen")
      .Field("controlRoot", &GameScreen::controlRoot)
      .Field("controlImage", &GameScreen::controlImage)
      .Handler("OnMoveAction", &GameScreen::OnMoveAction)
      .Handler("OnTutorialMoveAction", &GameScreen::OnTutorialMoveAction);
  r.Register<EndingScreen, ScreenBase>("EndingScreen")
      .Field("sceneList", &EndingScreen::sceneList)
      .Field("buttonObj", &EndingScreen::buttonObj)
      .Field("comingSoonObj", &EndingScreen::comingSoonObj)
      .Field("unlockObj", &EndingScreen::unlockObj)
      .Handler("Skip", &EndingScreen::Skip)
      .Handler("GoToNextScreen", &EndingScreen::GoToNextScreen);
}
