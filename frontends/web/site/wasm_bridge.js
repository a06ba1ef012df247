// The page's door to the WebAssembly program: loads it, makes the one app
// object (the embind class "Program", frontends/web/web_bindings.cpp), and
// runs the calls that can suspend (a dialog, the colour picker, the fill's
// pauses) one at a time. Asyncify keeps a single suspended call; while one is
// in flight the page sends no other such call in, though it keeps painting:
// input made meanwhile outside a modal window waits (whenIdle), and reaches
// the program in its order once the call has ended, as it would in a window
// the fill blocked.
import createVelnorModule from './velnor.js';

export async function loadProgram(ui) {
  const module = await createVelnorModule({ velnorUi: ui });
  return new Program(module);
}

// The calls that never suspend, by their bound names: the page may make them
// at any time, also while a call that suspended waits.
const kReadingCalls = [
  'start', 'onPointerMove', 'onPointerLeave', 'pointerMode', 'cellStatus', 'itemState',
  'compareItems', 'finishFill', 'render', 'fieldTexts', 'writeNumbers', 'helpLine', 'state',
  'status', 'recordStatus', 'wantsReplayTimer', 'replayTick', 'overlays', 'panel', 'writes',
  'writeRowChosen', 'positionChosen', 'speedSliderMoved', 'panelShown', 'algorithm',
  'algorithmPanelShown',
];

// The calls that may suspend, awaited through run().
const kSuspendingCalls = ['onPointerPress', 'onPointerRelease', 'onCommand'];

class Program {
  constructor(module) {
    this.module = module;
    this.busy = false;
    this.busyChanged = () => {};
    this.waiting = [];  // input made while busy, oldest first
    this.PointerButton = module.PointerButton;
    this.PointerMode = module.PointerMode;
    this.replayTickMs = module.kReplayTickMs;
    const beside = (call) => module.callBesideSuspension(call);
    const app = new module.Program();
    for (const name of kReadingCalls) this[name] = (...args) => beside(() => app[name](...args));
    this.suspending = Object.fromEntries(kSuspendingCalls.map((name) => [name, (...args) => app[name](...args)]));
    this.fieldPixelsView = () => beside(() => app.fieldPixels());
    this.helpLinePixelsView = () => beside(() => app.helpLinePixels());
    this.menuTable = () => beside(() => module.menuTable());
    this.dialogTemplates = () => beside(() => module.dialogTemplates());
    // The status line's parts for the widths their texts need: {cell,
    // notice, polygon, tool, record} in, the same out (ShareStatusBar).
    this.shareStatusBar = (barWidth, needed) => beside(() => module.shareStatusBar(barWidth, needed));
  }

  // The field's pixels as bytes R, G, B, A, straight from the module's memory.
  pixels(width, height) {
    const view = this.fieldPixelsView();
    return new Uint8ClampedArray(view.buffer, view.byteOffset, width * height * 4);
  }

  // The help line's picture of the last helpLine(), as bytes R, G, B, A.
  helpLinePixels(width, height) {
    const view = this.helpLinePixelsView();
    return new Uint8ClampedArray(view.buffer, view.byteOffset, width * height * 4);
  }

  // Runs action now, or after the suspending call in flight and the input
  // that waited before it.
  whenIdle(action) {
    if (this.busy || this.waiting.length > 0) {
      this.waiting.push(action);
      return;
    }
    action();
  }

  // Runs one call that may suspend, once the one in flight (if any) has
  // ended; answers what it answered.
  async run(name, ...args) {
    if (this.busy) {
      return new Promise((resolve) => this.waiting.push(() => resolve(this.run(name, ...args))));
    }
    this.busy = true;
    this.busyChanged(true);
    try {
      // A promise when it suspended, its answer when it ran to its end.
      return await this.suspending[name](...args);
    } finally {
      this.busy = false;
      this.busyChanged(false);
      this.deliverWaiting();
    }
  }

  // The input that waited, in order, until one of them suspends again.
  deliverWaiting() {
    while (!this.busy && this.waiting.length > 0) this.waiting.shift()();
  }
}
