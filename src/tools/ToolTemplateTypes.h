#pragma once

// Registers the developer tools' behaviours that object templates name (the
// cheat popup, the character tool).
void RegisterToolTemplateTypes();
