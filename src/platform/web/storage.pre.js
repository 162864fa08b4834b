// Before the game starts: the home folder (preferences, the save record, the
// window state, analytics) is mounted on IndexedDB and read back from it.
// Module.persistStorage copies it out again; BrowserStorage calls it at every
// save point, and the page calls it when it is hidden or left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var home = "/home/web_user";
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  addRunDependency("storage");
  FS.syncfs(true, function(err) {
    if (err) console.error("[error] the saved game cannot be read from the browser's storage: " + err);
    removeRunDependency("storage");
  });
  var running = false, again = false;
  Module.persistStorage = function() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function(err) {
      running = false;
      if (err) console.error("[error] the game cannot be saved in the browser's storage: " + err);
      if (Module.onPersisted) Module.onPersisted(err);
      if (again) { again = false; Module.persistStorage(); }
    });
  };
  // Nothing waiting to reach IndexedDB (tests wait for it before a reload).
  Module.storageIdle = function() { return !running && !again; };
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") Module.persistStorage();
  });
  window.addEventListener("pagehide", function() { Module.persistStorage(); });
});
