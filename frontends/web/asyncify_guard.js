// Linked into the module (--post-js), where the Asyncify runtime is in scope.
//
// Emscripten 3.1.6's embind checks after every bound call whether Asyncify
// holds a suspended call, and if so hands back a promise of that call's end
// instead of the result, taking over the promise the suspended call's
// awaiter waits on. (Later versions check only the functions declared
// async.) While a dialog waits or a fill pauses, the page still paints and
// reads menu states: such calls never suspend, so the page makes them
// through this guard, which hides the suspended call from that check for
// their length.
Module['callBesideSuspension'] = function (call) {
  var suspended = Asyncify.currData;
  if (!suspended) return call();
  Asyncify.currData = null;
  try {
    return call();
  } finally {
    var began = Asyncify.currData;
    Asyncify.currData = suspended;
    // Only one call can be suspended at a time.
    if (began) throw new Error('a call made beside a suspended one suspended too');
  }
};
