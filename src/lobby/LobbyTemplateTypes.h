#pragma once

// Registers the lobby's behaviours that object templates name (the housing
// list row, the mission popup and rows, the lucky box label, the
// advertisement boxes, the settings, language and gift popups, the
// sibling-app button).
void RegisterLobbyTemplateTypes();
