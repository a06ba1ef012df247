// Modal windows of the page: the program's dialogs, laid out from their
// templates (positions in dialog units, as the dialog manager reckons them
// from the dialog font), message boxes and a number prompt. Each is an HTML
// <dialog> shown modally; the program waits for its buttons one at a time.
import { labelElement } from './keys.js';

const kIdOk = 1;
const kIdCancel = 2;
const kLetters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';

// A dialog window with a title bar; onClose runs for the close box and Esc.
export function createWindow(caption, onClose, className = '') {
  const dialog = document.createElement('dialog');
  dialog.className = `window ${className}`.trim();
  const titleBar = document.createElement('div');
  titleBar.className = 'title-bar';
  const captionElement = document.createElement('span');
  captionElement.className = 'caption';
  captionElement.textContent = caption;
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'close';
  close.tabIndex = -1;
  close.setAttribute('aria-label', 'Close');
  close.textContent = '\u2715';
  close.addEventListener('click', onClose);
  titleBar.append(captionElement, close);
  dialog.append(titleBar);
  dialog.setAttribute('aria-label', caption);
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    onClose();
  });
  return dialog;
}

// Shows dialog modally, centred over the page or placed at (left, top).
export function showWindow(dialog, left = null, top = null) {
  document.body.append(dialog);
  dialog.showModal();
  const box = dialog.getBoundingClientRect();
  const x = left ?? Math.max(0, (window.innerWidth - box.width) / 2);
  const y = top ?? Math.max(0, (window.innerHeight - box.height) / 3);
  dialog.style.left = `${Math.round(Math.min(x, Math.max(0, window.innerWidth - box.width)))}px`;
  dialog.style.top = `${Math.round(Math.min(y, Math.max(0, window.innerHeight - box.height)))}px`;
}

function buttonRow(...buttons) {
  const row = document.createElement('div');
  row.className = 'buttons';
  row.append(...buttons);
  return row;
}

function button(text, onClick) {
  const element = document.createElement('button');
  element.type = 'button';
  element.textContent = text;
  element.addEventListener('click', onClick);
  return element;
}

// A message box with one OK button; resolves when it is closed.
export function messageBox(caption, message) {
  return new Promise((resolve) => {
    const finish = () => {
      dialog.close();
      dialog.remove();
      resolve();
    };
    const dialog = createWindow(caption, finish, 'message-box');
    const text = document.createElement('div');
    text.className = 'message';
    text.textContent = message;
    const ok = button('OK', finish);
    dialog.append(text, buttonRow(ok));
    showWindow(dialog);
    ok.focus();
  });
}

// A whole number in [minimum, maximum]; resolves with it, or null on cancel.
export function askNumber({ title, label, value, minimum, maximum }) {
  return new Promise((resolve) => {
    const finish = (result) => {
      dialog.close();
      dialog.remove();
      resolve(result);
    };
    const dialog = createWindow(title, () => finish(null), 'number-prompt');
    const row = document.createElement('label');
    row.className = 'form-row';
    const input = document.createElement('input');
    input.type = 'number';
    input.min = minimum;
    input.max = maximum;
    input.step = 1;
    input.name = 'number';
    input.value = value;
    row.append(label, input);
    const accept = () => {
      const number = Math.round(Number(input.value));
      if (!Number.isFinite(number)) return;
      finish(Math.min(maximum, Math.max(minimum, number)));
    };
    const ok = button('OK', accept);
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        accept();
      }
    });
    dialog.append(row, buttonRow(ok, button('Cancel', () => finish(null))));
    showWindow(dialog);
    input.select();
  });
}

// A line of text; resolves with it, or null on cancel.
export function askText({ title, label, value }) {
  return new Promise((resolve) => {
    const finish = (result) => {
      dialog.close();
      dialog.remove();
      resolve(result);
    };
    const dialog = createWindow(title, () => finish(null), 'text-prompt');
    const row = document.createElement('label');
    row.className = 'form-row';
    const input = document.createElement('input');
    input.type = 'text';
    input.name = 'text';
    input.size = 32;
    input.value = value;
    row.append(label, input);
    const ok = button('OK', () => finish(input.value));
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        finish(input.value);
      }
    });
    dialog.append(row, buttonRow(ok, button('Cancel', () => finish(null))));
    showWindow(dialog);
    input.select();
  });
}

// Dialog units of a font: the average width of the Latin letters (rounded
// as the dialog manager does) and the font's height.
function dialogUnits(font) {
  const context = document.createElement('canvas').getContext('2d');
  context.font = font;
  const metrics = context.measureText(kLetters);
  const baseX = Math.floor((Math.round(metrics.width) / 26 + 1) / 2);
  const baseY = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
  return {
    x: (units) => Math.floor((units * baseX) / 4),
    y: (units) => Math.floor((units * baseY) / 8),
  };
}

export class TemplateDialogs {
  // templates: the program's dialog tables; origin() gives the page position
  // of the field area, from which a placed template counts.
  constructor(templates, iconUrl, origin) {
    this.templates = new Map(templates.map((t) => [t.id, t]));
    this.iconUrl = iconUrl;
    this.origin = origin;
    this.current = null;
  }

  isOpen() { return this.current !== null; }

  open(id) {
    const template = this.templates.get(id);
    const dialog = createWindow(template.caption, () => this.press(kIdCancel), 'template-dialog');
    dialog.id = `dialog-${id}`;
    if (template.russian) dialog.lang = 'ru';
    const units = dialogUnits(getComputedStyle(document.body).getPropertyValue('--dialog-font') ||
      '11px "MS Shell Dlg", Tahoma, "DejaVu Sans", sans-serif');
    const client = document.createElement('form');
    client.className = 'client';
    client.method = 'dialog';
    client.style.width = `${units.x(template.width)}px`;
    client.style.height = `${units.y(template.height)}px`;
    client.addEventListener('submit', (event) => event.preventDefault());
    const controls = new Map();
    for (const control of template.controls) {
      const element = this.buildControl(control, id);
      element.style.left = `${units.x(control.x)}px`;
      element.style.top = `${units.y(control.y)}px`;
      const grows = ['label', 'labelNoPrefix', 'radio'].includes(control.kind);
      element.style[grows ? 'minWidth' : 'width'] = `${units.x(control.width)}px`;
      element.style.height = `${units.y(control.height)}px`;
      if (control.id >= 0) {
        element.dataset.control = control.id;
        controls.set(control.id, element);
      }
      client.append(element);
    }
    dialog.append(client);
    dialog.addEventListener('keydown', (event) => this.onKey(event));
    this.current = { id, dialog, controls, pending: [], waiter: null, focused: false };
    const origin = this.origin();
    const placed = template.x !== 0 || template.y !== 0;
    showWindow(dialog, placed ? origin.left + units.x(template.x) : null,
      placed ? origin.top + units.y(template.y) : null);
  }

  buildControl(control, dialogId) {
    switch (control.kind) {
      case 'default':
      case 'push': {
        const element = document.createElement('button');
        element.type = 'button';
        if (control.kind === 'default') element.classList.add('default');
        element.append(labelElement(control.text));
        element.addEventListener('click', () => this.press(control.id));
        return element;
      }
      case 'label':
      case 'labelNoPrefix': {
        const element = document.createElement('label');
        element.className = 'text';
        if (control.kind === 'label') element.append(labelElement(control.text));
        else element.textContent = control.text;
        return element;
      }
      case 'icon': {
        const element = document.createElement('img');
        element.src = this.iconUrl;
        element.alt = '';
        return element;
      }
      case 'edit':
      case 'digitsEdit': {
        const element = document.createElement('input');
        element.type = 'text';
        element.className = 'edit';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.maxLength = control.maxLength;
        if (control.kind === 'digitsEdit') {
          // Only digits are taken when typed, as the edit's style says.
          element.inputMode = 'numeric';
          element.addEventListener('input', () => {
            const digits = element.value.replace(/[^0-9]/g, '');
            if (digits !== element.value) element.value = digits;
          });
        }
        return element;
      }
      case 'group': {
        const element = document.createElement('fieldset');
        const legend = document.createElement('legend');
        legend.append(labelElement(control.text));
        element.append(legend);
        return element;
      }
      case 'radio': {
        const element = document.createElement('label');
        element.className = 'radio';
        const input = document.createElement('input');
        input.type = 'radio';
        input.name = `dialog-${dialogId}-radios`;
        input.tabIndex = -1;  // no tab stop: the group is reached by its checked button
        element.append(input, labelElement(control.text));
        return element;
      }
      default:
        return document.createElement('span');
    }
  }

  onKey(event) {
    if (event.key !== 'Enter' || event.altKey || event.ctrlKey) return;
    event.preventDefault();
    const focused = document.activeElement;
    // Enter presses the focused push button, else the default button.
    if (focused && focused.tagName === 'BUTTON' && this.current.dialog.contains(focused) &&
        !focused.classList.contains('close')) {
      focused.click();
    } else {
      this.press(kIdOk);
    }
  }

  press(button) {
    const current = this.current;
    if (!current) return;
    if (current.waiter) {
      const resolve = current.waiter;
      current.waiter = null;
      resolve(button);
    } else {
      current.pending.push(button);
    }
  }

  // The next button pressed; the first wait also puts the focus in the
  // dialog, once the program has filled its fields.
  wait(id) {
    const current = this.current;
    if (!current || current.id !== id) return Promise.resolve(kIdCancel);
    if (!current.focused) {
      current.focused = true;
      const first = current.dialog.querySelector('.client input.edit') ??
        current.dialog.querySelector('.client button.default');
      first?.focus();
      if (first?.select) first.select();
    }
    if (current.pending.length > 0) return Promise.resolve(current.pending.shift());
    return new Promise((resolve) => { current.waiter = resolve; });
  }

  close(id) {
    if (!this.current || this.current.id !== id) return;
    this.current.dialog.close();
    this.current.dialog.remove();
    this.current = null;
  }

  control(id) { return this.current?.controls.get(id) ?? null; }

  text(id) {
    const element = this.control(id);
    return element && element.tagName === 'INPUT' ? element.value : '';
  }

  setText(id, text) {
    const element = this.control(id);
    if (element && element.tagName === 'INPUT') element.value = text;
  }

  checked(id) {
    const input = this.control(id)?.querySelector('input');
    return input ? input.checked : false;
  }

  setChecked(id, checked) {
    const input = this.control(id)?.querySelector('input');
    if (input) input.checked = checked;
  }
}
