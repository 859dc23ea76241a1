// What SDL 2.26's browser back-ends call in the page that emscripten 3.1.6 does not provide yet.
// Module-level names, as the newer emscripten defines them.

// Browsers hold audio until a gesture: the audio context resumes on the first touch, click or key.
var autoResumeAudioContext = function(context, elements) {
  if (!elements) elements = [document, document.getElementById("canvas")];
  ["keydown", "mousedown", "touchstart", "touchend", "pointerup"].forEach(function(event) {
    elements.forEach(function(element) {
      if (!element) return;
      element.addEventListener(event, function() {
        if (context.state === "suspended") context.resume();
      }, {once: true});
    });
  });
};

// Calls a function of the program's table with its arguments.
var dynCall = function(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
};
