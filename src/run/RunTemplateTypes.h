#pragma once

// Registers the run's components (movement, map, skeletons) with the
// template registry, so that map, character and effect templates can name
// them. Called once at start-up before any template loads, after the
// engine's types; calling it again is harmless.
void RegisterRunTemplateTypes();
