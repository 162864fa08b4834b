#pragma once

struct LaunchOptions;
class Engine;

// The one place that wires the game into an engine: its engine systems, the
// template component types of every folder, the interface root with the
// loading overlays, and what runs first (a developer gallery or the boot
// routine). main calls Install and Start; a test fixture calls Install, or
// the pieces it needs, and never a list of its own.
class Game {
 public:
  // Engine systems, in frame order. Physics and rendering may come before
  // Engine::Init (the renderer sets a hint the window must see); interface
  // events and audio need a started engine.
  enum Systems : unsigned {
    Physics = 1u << 0,
    Rendering = 1u << 1,
    Interface = 1u << 2,  // rendering's event system for touches and clicks
    Audio = 1u << 3,
    Network = 1u << 4,
    AllSystems = Physics | Rendering | Interface | Audio | Network,
  };

  // Before Engine::Init: the systems that may come early.
  static void InstallEarlySystems(Engine& engine);
  // After Engine::Init: every system, every template type, the language,
  // the interface root and overlays, and (--show-popup) the popup gallery.
  // False, with a logged message naming it, when a template type name is
  // registered twice: start-up stops there.
  static bool Install(Engine& engine, const LaunchOptions& options);

  // Pieces of Install, for fixtures that need less. Each may run again.
  static void InstallSystems(Engine& engine, unsigned systems);
  // Every template type linked into the program (each component registers
  // its own, TemplateTypeRegistrar), once per registry; Engine::Init has
  // usually done it already. False, each error logged, when a name came
  // twice or a base is missing.
  static bool RegisterTemplateTypes();
  static void InstallInterface(const LaunchOptions& options);
  // The managers that exist only once set up (the account and the managers
  // whose state it rebuilds). Runs again harmlessly.
  static void InstallManagers();
  // Hands the lobby's screen and popups the managers they work through, as
  // each is created. After the managers exist; runs again harmlessly.
  static void HandOverLobbyServices();

  // What runs after Install: the map or costume gallery when the launch
  // options ask for one, else the boot routine on a new start-scene object.
  static void Start();
  // --validate: loads all content through the boot path; the exit code.
  static int Validate();
};
