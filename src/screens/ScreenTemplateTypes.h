#pragma once

// Registers the component types of the intro, title, tutorial, game and
// ending screen templates and of the run's popups (result, revive offer,
// tutorial talk box). Once, after the UI and run types, before any screen
// template is loaded.
void RegisterScreenTemplateTypes();
