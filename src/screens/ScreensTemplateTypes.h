#pragma once

// Registers the game screen's popups (result, revive offer, tutorial talk
// box) and their flying gem with the template registry. Called once at
// start-up after the interface's types; calling it again is harmless.
void RegisterScreensTemplateTypes();
