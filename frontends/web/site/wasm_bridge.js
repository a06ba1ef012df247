// The page's door to the WebAssembly program: loads it, names its exports,
// and runs those that can suspend (a dialog, the colour picker, the fill's
// pauses) one at a time. Asyncify keeps a single suspended call; while one is
// in flight the page sends no other input (as a modal loop would swallow
// it), though it keeps painting.
import createVelnorModule from './velnor.js';

export async function loadProgram(ui) {
  const module = await createVelnorModule({ velnorUi: ui });
  return new Program(module);
}

class Program {
  constructor(module) {
    this.module = module;
    this.busy = false;
    this.busyChanged = () => {};
    const sync = (name, result, args) => module.cwrap(name, result, args);
    const suspending = (name, result, args) => module.cwrap(name, result, args, { async: true });
    this.start = sync('velnor_start', null, []);
    this.menuJson = () => JSON.parse(sync('velnor_menu_json', 'string', [])());
    this.dialogsJson = () => JSON.parse(sync('velnor_dialogs_json', 'string', [])());
    this.render = sync('velnor_render', 'number', ['number', 'number']);
    this.pixelsPointer = sync('velnor_pixels', 'number', []);
    this.textsJson = () => JSON.parse(sync('velnor_texts_json', 'string', [])());
    this.helpLinePointer = sync('velnor_help_line', 'number', []);
    this.leftPress = sync('velnor_left_press', null, ['number', 'number']);
    this.mouseMove = sync('velnor_mouse_move', null, ['number', 'number', 'number']);
    this.finishFill = sync('velnor_finish_fill', null, []);
    this.state = () => JSON.parse(sync('velnor_state_json', 'string', [])());
    this.suspending = {
      leftRelease: suspending('velnor_left_release', null, ['number', 'number']),
      rightPress: suspending('velnor_right_press', null, []),
      command: suspending('velnor_command', 'number', ['number']),
    };
  }

  // The field's pixels as bytes R, G, B, A, straight from the module's memory.
  pixels(width, height) {
    return new Uint8ClampedArray(this.module.HEAPU8.buffer, this.pixelsPointer(), width * height * 4);
  }

  // x0, y0, x1, y1 and the pen colour (0xRRGGBB) of the help line.
  helpLine() {
    const at = this.helpLinePointer() >> 2;
    return Array.from(this.module.HEAP32.subarray(at, at + 5));
  }

  // Runs one suspending export unless another is in flight; answers whether
  // it ran.
  async run(name, ...args) {
    if (this.busy) return false;
    this.busy = true;
    this.busyChanged(true);
    try {
      await this.suspending[name](...args);
    } finally {
      this.busy = false;
      this.busyChanged(false);
    }
    return true;
  }
}
