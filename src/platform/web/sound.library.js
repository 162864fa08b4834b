// Browsers start a page's sound only after a touch, click or key. SDL's
// audio hands its context to emscripten's autoResumeAudioContext, which
// resumes it at the first of those; this entry pulls that helper into the
// page (named in the link's DEFAULT_LIBRARY_FUNCS_TO_INCLUDE), with dynCall, which SDL's
// audio callback uses.
mergeInto(LibraryManager.library, {
  web_sound_after_touch__deps: ["$autoResumeAudioContext", "$dynCall"],
  web_sound_after_touch: function() {},
});
