#pragma once

// Registers the game screen's popups (result, revive offer, tutorial talk
// box) and their flying gem with the template registry. Called once at
// start-up after the interface's types; calling it again is harmless.
void RegisterScreensTemplateTypes();

// Gives the developer gallery (--show-popup) sample content for the
// result, the revive offer, the talk box and the house advertisement.
void RegisterScreensGallerySamples();
