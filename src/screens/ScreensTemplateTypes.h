#pragma once

// Registers the screens' components (the game screen, its popups — result,
// revive offer, tutorial talk box — and their flying gem) with the template
// registry, after the engine's, the interface's and the run's types.
// Called once at start-up before any template loads; again is harmless.
void RegisterScreensTemplateTypes();
