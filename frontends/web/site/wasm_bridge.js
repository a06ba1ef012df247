// The page's door to the WebAssembly program: loads it, names its exports,
// and runs those that can suspend (a dialog, the colour picker, the fill's
// pauses) one at a time. Asyncify keeps a single suspended call; while one is
// in flight the page sends no other call in, though it keeps painting: input
// made meanwhile outside a modal window waits (whenIdle), and reaches the
// program in its order once the call has ended, as it would in a window
// the fill blocked.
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
    this.waiting = [];  // input made while busy, oldest first
    // Straight to the exports: ccall would take a call made while another
    // is suspended for the start of a new suspension.
    const exported = (name) => module[`_${name}`];
    const text = (name) => () => module.UTF8ToString(exported(name)());
    const suspending = (name, result, args) => module.cwrap(name, result, args, { async: true });
    this.start = exported('velnor_start');
    this.menuJson = () => JSON.parse(text('velnor_menu_json')());
    this.dialogsJson = () => JSON.parse(text('velnor_dialogs_json')());
    this.render = exported('velnor_render');
    this.pixelsPointer = exported('velnor_pixels');
    this.textsJson = () => JSON.parse(text('velnor_texts_json')());
    this.numbersJson = () => JSON.parse(text('velnor_numbers_json')());
    this.helpLinePointer = exported('velnor_help_line');
    this.helpLinePixelsPointer = exported('velnor_help_line_pixels');
    this.leftPress = exported('velnor_left_press');
    this.mouseMove = exported('velnor_mouse_move');
    this.finishFill = exported('velnor_finish_fill');
    this.state = () => JSON.parse(text('velnor_state_json')());
    // The teaching features (the controller decides; these only read and tell).
    const bits = exported('velnor_item_state');
    this.itemState = (command) => {
      const state = bits(command);
      return { enabled: (state & 1) !== 0, checked: (state & 2) !== 0 };
    };
    this.itemText = (command) => module.UTF8ToString(exported('velnor_item_text')(command));
    this.status = () => JSON.parse(text('velnor_status_json')());
    this.compareItems = () => JSON.parse(text('velnor_compare_items_json')());
    this.inspecting = () => exported('velnor_inspecting')() !== 0;
    this.inspectClick = exported('velnor_inspect_click');
    this.wantsReplayTimer = () => exported('velnor_wants_replay_timer')() !== 0;
    this.replayTickMs = exported('velnor_replay_tick_ms');
    this.replayTick = exported('velnor_replay_tick');
    this.overlays = () => JSON.parse(text('velnor_overlays_json')());
    this.panel = () => JSON.parse(text('velnor_panel_json')());
    this.writes = (first, count) => JSON.parse(module.UTF8ToString(exported('velnor_writes_json')(first, count)));
    this.writeRowChosen = exported('velnor_write_row_chosen');
    this.positionChosen = exported('velnor_position_chosen');
    this.speedSliderMoved = exported('velnor_speed_slider_moved');
    this.panelShown = exported('velnor_panel_shown');
    this.algorithm = () => JSON.parse(text('velnor_algorithm_json')());
    this.algorithmPanelShown = exported('velnor_algorithm_panel_shown');
    this.predicting = () => exported('velnor_predicting')() !== 0;
    this.predictClick = exported('velnor_predict_click');
    this.cellStatus = (x, y) => module.UTF8ToString(exported('velnor_cell_status')(x, y));
    this.recordStatus = text('velnor_record_status');
    const shareStatusBar = exported('velnor_share_status_bar');
    // The parts' widths for the widths their texts need (ShareStatusBar).
    this.shareStatusBar = (...needed) => {
      const at = shareStatusBar(...needed) >> 2;
      return Array.from(this.module.HEAP32.subarray(at, at + 5));
    };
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

  // x0, y0, x1, y1, the pen colour (0xRRGGBB) and the pen width of the help
  // line (the width is 0 when there is none), then the left, top, width and
  // height of its picture, which helpLinePixels holds.
  helpLine() {
    const at = this.helpLinePointer() >> 2;
    return Array.from(this.module.HEAP32.subarray(at, at + 10));
  }

  // The help line's picture of the last helpLine(), as bytes R, G, B, A.
  helpLinePixels(width, height) {
    return new Uint8ClampedArray(this.module.HEAPU8.buffer, this.helpLinePixelsPointer(), width * height * 4);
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

  // Runs one suspending export, once the one in flight (if any) has ended;
  // answers whether it ran.
  async run(name, ...args) {
    if (this.busy) {
      return new Promise((resolve) => this.waiting.push(() => resolve(this.run(name, ...args))));
    }
    this.busy = true;
    this.busyChanged(true);
    try {
      await this.suspending[name](...args);
    } finally {
      this.busy = false;
      this.busyChanged(false);
      this.deliverWaiting();
    }
    return true;
  }

  // The input that waited, in order, until one of them suspends again.
  deliverWaiting() {
    while (!this.busy && this.waiting.length > 0) this.waiting.shift()();
  }
}
