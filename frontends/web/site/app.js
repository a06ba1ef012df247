// Velnor in the browser: the page is the main window. It builds the menu
// bar from the program's tables, shows the field area, forwards mouse,
// touch, keys and commands to the program, and answers the program's modal
// calls with HTML dialogs. Every rule lives in the program.
import { FieldView } from './canvas_view.js';
import { pickColor } from './color_dialog.js';
import { messageBox, TemplateDialogs } from './dialogs.js';
import { matchesAccelerator, matchesShortcut, parseShortcut } from './keys.js';
import { MenuBar } from './menu_bar.js';
import { attachPointerInput } from './pointer_input.js';
import { loadProgram } from './wasm_bridge.js';

const fieldArea = document.getElementById('field-area');
const fieldCanvas = document.getElementById('field-canvas');
const overlayCanvas = document.getElementById('overlay-canvas');

let view = null;
let menuBar = null;
let dialogs = null;
let program = null;

const anyWindowOpen = () => document.querySelector('dialog[open]') !== null;

// What the program calls (frontends/web/web_imports.h).
const ui = {
  invalidate: () => view?.invalidate(),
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
};

function endProgram() {
  document.getElementById('ended').hidden = false;
  document.getElementById('menu-bar').hidden = true;
  window.close();  // works for a window the user opened for this page alone
}

function runCommand(command) {
  return program.run('command', command);
}

// --- Keys ---------------------------------------------------------------------

function shortcutsOf(menu) {
  const shortcuts = [];
  for (const popup of menu.popups) {
    for (const item of popup.items) {
      const shortcut = parseShortcut(item.shortcut);
      if (shortcut) shortcuts.push({ shortcut, command: item.command });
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
    // A modal window has the keyboard to itself.
    if (anyWindowOpen()) return;
    // An open menu keeps its keys (Esc closes it) even while a fill runs.
    if (menuBar.handleKey(event)) {
      event.preventDefault();
      return;
    }
    if (program.busy) {
      if (event.key === 'Escape') program.finishFill();
      event.preventDefault();
      return;
    }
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
  }, true);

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
  itemState: () => ({ enabled: true }),
  submenuItems: () => [],
  onCommand: (command) => runCommand(command),
};

// --- Start ----------------------------------------------------------------------------

async function main() {
  program = await loadProgram(ui);
  program.start();
  const menu = program.menuJson();
  dialogs = new TemplateDialogs(program.dialogsJson(), 'velnor-32.png',
    () => fieldArea.getBoundingClientRect());
  menuBar = new MenuBar(document.getElementById('menu-bar'), menu, host);
  view = new FieldView(fieldArea, fieldCanvas, overlayCanvas, program, () => {});
  program.busyChanged = (busy) => fieldArea.classList.toggle('busy', busy);
  attachPointerInput(view, program, {
    modalOpen: anyWindowOpen,
    focusField: () => menuBar.closeAll(),
    leftPress: ({ x, y }) => program.leftPress(x, y),
    mouseMove: ({ x, y }, held) => program.mouseMove(x, y, held ? 1 : 0),
    leftRelease: ({ x, y }) => program.run('leftRelease', x, y),
    rightPress: () => program.run('rightPress'),
    hover: () => {},
  });
  installKeys(menu);
  // For the page's tests and benchmark: the program and the view.
  window.velnor = { program, view, menuBar, ready: true };
  document.body.dataset.ready = 'true';
}

main();
