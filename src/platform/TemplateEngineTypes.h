#pragma once

// Registers the engine's components (transform-level, render, interface)
// with the template registry. Called once at start-up before any template
// loads; calling it again is harmless.
void RegisterEngineTemplateTypes();
