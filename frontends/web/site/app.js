// Velnor in the browser: the page is the main window. It builds the menu
// bar from the program's tables, shows the field area, forwards mouse,
// touch, keys and commands to the app object, and answers the program's
// modal calls with HTML dialogs. Every rule lives in the program, down to
// who takes a click.
import { FieldView } from './canvas_view.js';
import { pickColor } from './color_dialog.js';
import { askNumber, askText, messageBox, TemplateDialogs } from './dialogs.js';
import { drawTextInto, saveBytes, saveImage } from './exports.js';
import { chooseFieldFile, readFieldFile, writeFieldFile } from './field_file.js';
import { matchesAccelerator, matchesShortcut, parseShortcut } from './keys.js';
import { MenuBar } from './menu_bar.js';
import { attachPointerInput } from './pointer_input.js';
import { StatusLine } from './status_line.js';
import { loadProgram } from './wasm_bridge.js';
import { WritesPanel } from './writes_panel.js';
import { AlgorithmPanel } from './algorithm_panel.js';

const fieldArea = document.getElementById('field-area');
const fieldCanvas = document.getElementById('field-canvas');
const overlayCanvas = document.getElementById('overlay-canvas');

let view = null;
let menuBar = null;
let dialogs = null;
let program = null;
let panel = null;
let algorithmPanel = null;
let statusLine = null;
let ended = false;

const anyWindowOpen = () => document.querySelector('dialog[open]') !== null;

// What the program calls (frontends/web/web_imports.h).
const ui = {
  invalidate: () => view?.invalidate(),
  // The status line follows every paint.
  toolStatusChanged: () => view?.invalidate(),
  setMenuCheck: (command, checked) => menuBar?.setChecked(command, checked),
  destroyMainWindow: () => endProgram(),
  pickColor: (color) => pickColor(color),
  messageBox: (caption, message) => messageBox(caption, message),
  openDialog: (id) => dialogs.open(id),
  waitDialog: (id) => dialogs.wait(id),
  closeDialog: (id) => dialogs.close(id),
  dialogText: (id) => dialogs.text(id),
  setDialogText: (id, text) => dialogs.setText(id, text),
  dialogChecked: (id) => dialogs.checked(id),
  setDialogChecked: (id, checked) => dialogs.setChecked(id, checked),
  teachingChanged: () => syncTeaching(),
  showWritesPanel: (shown) => showPanel(shown),
  showAlgorithmPanel: (shown) => showAlgorithmPanel(shown),
  selectWriteRows: (numbers) => panel?.selectRows(numbers),
  askNumber: (request) => askNumber(request),
  askSavePath: (title, defaultName) => askText({ title, label: 'File name:', value: defaultName }),
  saveImage: (pixels, width, height, name) => saveImage(pixels, width, height, name),
  saveBytes: (bytes, name) => saveBytes(bytes, name),
  drawTextInto: (...args) => drawTextInto(...args),
  // The Edit menu's files (frontends/web/web_edit.cpp).
  askOpenFile: (title, pattern) => chooseFieldFile(`${pattern.replace(/^\*/, '')},image/png`),
  readPicture: (largestSide) => readFieldFile(largestSide),
  writePicture: (pixels, width, height, texts, name) =>
    writeFieldFile(pixels, width, height, texts, name),
  editChanged: () => updateStatus(),
  openDocument: (path) => openDocument(path),
};

// The one document the program opens is the user's guide: the site's copy,
// in a tab of its own.
function openDocument(path) {
  if (!path.endsWith('/guide.md')) return false;
  return window.open('guide.html', '_blank') !== null;
}

// --- The teaching views ---------------------------------------------------------

let replayTimer = null;
let lastTick = 0;

function showPanel(shown) {
  panel?.show(shown);
  // The field area gives the panel its room and follows at once.
  view?.measureNow();
}

function showAlgorithmPanel(shown) {
  algorithmPanel?.show(shown);
  view?.measureNow();
}

function updateStatus() {
  document.getElementById('cell-status').textContent = program.cellStatus();
  document.getElementById('record-status').textContent = program.recordStatus();
  statusLine?.sync();
}

// The cursor over the field says who takes a left press there.
function syncCursor() {
  const mode = program.pointerMode();
  fieldCanvas.classList.toggle('predicting', mode === program.PointerMode.kPredict);
  fieldCanvas.classList.toggle('inspecting', mode === program.PointerMode.kInspect);
}

// After each pointer event: the cell under the mouse, and a press may have
// ended a mode.
function followPointer() {
  updateStatus();
  syncCursor();
}

// Brings the panel, the status line, the overlays and the replay timer in
// line with the controller, after anything may have changed it.
function syncTeaching() {
  if (!program) return;
  panel?.sync();
  // A closed panel costs nothing: its values are worked out once it shows.
  algorithmPanel?.sync();
  updateStatus();
  view?.invalidate();
  syncCursor();
  if (program.wantsReplayTimer()) {
    if (replayTimer === null) {
      lastTick = performance.now();
      replayTimer = setInterval(() => {
        const now = performance.now();
        const elapsed = (now - lastTick) / 1000;
        lastTick = now;
        if (!program.busy) program.replayTick(elapsed);
      }, program.replayTickMs);
    }
  } else if (replayTimer !== null) {
    clearInterval(replayTimer);
    replayTimer = null;
  }
}

function endProgram() {
  ended = true;
  view?.fieldCanvas.remove();
  document.getElementById('ended').hidden = false;
  document.getElementById('menu-bar').hidden = true;
  window.close();  // works for a window the user opened for this page alone
}

async function runCommand(command) {
  const ran = await program.run('onCommand', command);
  // A tool or its colour may have changed, with or without a paint.
  updateStatus();
  return ran;
}

// --- Keys ---------------------------------------------------------------------

function shortcutsOf(menu) {
  const shortcuts = [];
  for (const popup of menu.popups) {
    for (const item of popup.items) {
      for (const key of item.shortcuts ?? [item.shortcut]) {
        const shortcut = parseShortcut(key);
        if (shortcut) shortcuts.push({ shortcut, command: item.command });
      }
    }
  }
  return shortcuts;
}

function installKeys(menu) {
  const shortcuts = shortcutsOf(menu);
  let altAlone = false;

  window.addEventListener('keydown', (event) => {
    altAlone = event.key === 'Alt' && !event.repeat ? true : (event.key === 'Alt' && altAlone);
    // Never a reload: Ctrl+R is the replay.
    const reload = (event.ctrlKey && event.code === 'KeyR') || event.key === 'F5';
    if (reload) event.preventDefault();
    if (ended) return;
    // A modal window has the keyboard to itself.
    if (anyWindowOpen()) return;
    // An open menu keeps its keys (Esc closes it) even while a fill runs.
    if (menuBar.handleKey(event)) {
      event.preventDefault();
      return;
    }
    if (program.busy) {
      event.preventDefault();
      // Esc finishes the fill; any other key waits for it, as a command.
      if (event.key === 'Escape') program.finishFill();
      else program.whenIdle(() => runKeyCommand(event));
      return;
    }
    runKeyCommand(event);
  }, true);

  // An accelerator, a shortcut, a menu mnemonic or F10.
  function runKeyCommand(event) {
    for (const accelerator of menu.accelerators) {
      if (matchesAccelerator(event, accelerator)) {
        event.preventDefault();
        runCommand(accelerator.command);
        return;
      }
    }
    for (const { shortcut, command } of shortcuts) {
      if (matchesShortcut(event, shortcut)) {
        event.preventDefault();
        if (host.itemState(command).enabled) runCommand(command);
        return;
      }
    }
    if (event.altKey && !event.ctrlKey && /^Key[A-Z]$/.test(event.code)) {
      if (menuBar.openByMnemonic(event.code.slice(3))) event.preventDefault();
      return;
    }
    if (event.key === 'F10' && !event.shiftKey) {
      event.preventDefault();
      menuBar.activateBar();
    }
  }

  // Alt pressed and released alone gives the menu bar the keyboard.
  window.addEventListener('keyup', (event) => {
    if (event.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    event.preventDefault();
    if (anyWindowOpen() || program.busy) return;
    if (menuBar.isActive()) menuBar.closeAll();
    else menuBar.activateBar();
  }, true);
}

// --- The menus' host ---------------------------------------------------------------

const host = {
  itemState: (command) => program.itemState(command),
  submenuItems: () => program.compareItems(),
  onCommand: (command) => runCommand(command),
  statusTip: (text) => statusLine?.showTip(text),
};

function buildPanel(menu) {
  // Triangles and bars that every text font has.
  const symbols = ['|\u25C0\u25C0', '\u25C0|', '\u25B6', '|\u25B6', '\u25B6\u25B6|'];
  const viewItems = new Map(menu.popups.flatMap((p) => p.items).map((i) => [i.command, i]));
  const replayCommands = menu.replayBar.map((command, index) => {
    const item = viewItems.get(command);
    const label = item ? item.text.replace(/&/g, '') : '';
    return { command, symbol: symbols[index] ?? '?', play: command === menu.playPause,
      text: item?.shortcut ? `${label} (${item.shortcut})` : label };
  });
  return new WritesPanel(document.getElementById('writes-panel'), program, replayCommands, {
    command: (command) => runCommand(command),
    rowChosen: (number) => program.writeRowChosen(number),
    positionChosen: (position) => program.positionChosen(position),
    speedMoved: (value) => program.speedSliderMoved(value),
    closed: () => {
      program.panelShown(false);
      showPanel(false);
      syncTeaching();
    },
  });
}

// --- Start ----------------------------------------------------------------------------

async function main() {
  program = await loadProgram(ui);
  program.start();
  const menu = program.menuTable();
  dialogs = new TemplateDialogs(program.dialogTemplates(), 'velnor-32.png',
    () => fieldArea.getBoundingClientRect());
  menuBar = new MenuBar(document.getElementById('menu-bar'), menu, host);
  panel = buildPanel(menu);
  algorithmPanel = new AlgorithmPanel(document.getElementById('algorithm-panel'), program, {
    closed: () => {
      program.algorithmPanelShown(false);
      showAlgorithmPanel(false);
      syncTeaching();
    },
  });
  view = new FieldView(fieldArea, fieldCanvas, overlayCanvas, program);
  statusLine = new StatusLine(program, fieldArea);
  // A paint follows every change of the field and of its size: the tool,
  // the polygon lists and the field area's message with it.
  view.followPaint = () => statusLine.sync();
  program.busyChanged = (busy) => fieldArea.classList.toggle('busy', busy);
  // Who takes each event (Predict, inspect or the tool) is the app
  // object's to decide, from the press to its release.
  const { kLeft, kRight } = program.PointerButton;
  attachPointerInput(view, program, {
    modalOpen: anyWindowOpen,
    focusField: () => menuBar.closeAll(),
    leftPress: ({ x, y }) => program.run('onPointerPress', kLeft, x, y).then(followPointer),
    rightPress: ({ x, y }) => program.run('onPointerPress', kRight, x, y).then(followPointer),
    move: ({ x, y }, held) => {
      program.onPointerMove(x, y, held);
      followPointer();
    },
    leftRelease: ({ x, y }) => program.run('onPointerRelease', kLeft, x, y).then(followPointer),
    leave: () => {
      program.onPointerLeave();
      followPointer();
    },
  });
  installKeys(menu);
  syncTeaching();
  // For the page's tests and benchmark: the program and the view.
  window.velnor = { program, view, menuBar, ready: true };
  document.body.dataset.ready = 'true';
}

main();
