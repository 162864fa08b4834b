#pragma once

// Registers the component types of the intro, title, tutorial, game and
// ending screen templates. Once, after the UI and run types, before any screen
// template is loaded.
void RegisterScreenTemplateTypes();
