#pragma once

// Registers the screens, popups, overlays, widgets and pooled-effect
// components with the template registry (after the engine's types).
void RegisterUiTemplateTypes();
