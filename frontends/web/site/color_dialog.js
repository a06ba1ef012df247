// The colour dialog: basic colours, sixteen custom colours that are all
// black at every call (a choice is not carried to the next one), and the
// colour defined by its red, green and blue values, a hex text or the
// browser's own picker. It opens at the colour it is given.
import { createWindow, showWindow } from './dialogs.js';

// Six rows of eight, dark to light.
const kBasicColors = [
  '#ff8080', '#ffff80', '#80ff80', '#00ff80', '#80ffff', '#0080ff', '#ff80c0', '#ff80ff',
  '#ff0000', '#ffff00', '#80ff00', '#00ff40', '#00ffff', '#0080c0', '#8080c0', '#ff00ff',
  '#804040', '#ff8040', '#00ff00', '#008080', '#004080', '#8080ff', '#800040', '#ff0080',
  '#800000', '#ff8000', '#008000', '#008040', '#0000ff', '#0000a0', '#800080', '#8000ff',
  '#400000', '#804000', '#004000', '#004040', '#000080', '#000040', '#400040', '#400080',
  '#000000', '#808000', '#808040', '#808080', '#408080', '#c0c0c0', '#400040', '#ffffff',
];
const kCustomCount = 16;

const toHex = (rgb) => `#${rgb.map((v) => v.toString(16).padStart(2, '0')).join('')}`;
const fromHex = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
// ColorRef is 0x00BBGGRR.
const rgbOfColorRef = (color) => [color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff];
const colorRefOfRgb = ([r, g, b]) => r | (g << 8) | (b << 16);

function swatch(hex, onPick) {
  const element = document.createElement('button');
  element.type = 'button';
  element.style.background = hex;
  element.dataset.color = hex;
  element.title = hex;
  element.addEventListener('click', () => onPick(element.dataset.color));
  return element;
}

// Resolves with the chosen ColorRef, or -1 when cancelled.
export function pickColor(initialColor) {
  return new Promise((resolve) => {
    let rgb = rgbOfColorRef(initialColor);
    const finish = (result) => {
      dialog.close();
      dialog.remove();
      resolve(result);
    };
    const dialog = createWindow('Color', () => finish(-1), 'color-dialog');
    dialog.id = 'color-dialog';
    const panes = document.createElement('div');
    panes.className = 'panes';

    const left = document.createElement('div');
    const basicTitle = document.createElement('h3');
    basicTitle.textContent = 'Basic colors:';
    const basic = document.createElement('div');
    basic.className = 'grid basic';
    const customTitle = document.createElement('h3');
    customTitle.textContent = 'Custom colors:';
    const custom = document.createElement('div');
    custom.className = 'grid custom';
    const show = (hex) => {
      rgb = fromHex(hex);
      update();
    };
    for (const hex of kBasicColors) basic.append(swatch(hex, show));
    for (let i = 0; i < kCustomCount; ++i) custom.append(swatch('#000000', show));
    left.append(basicTitle, basic, customTitle, custom);

    const right = document.createElement('div');
    right.className = 'define';
    const preview = document.createElement('div');
    preview.className = 'preview';
    const picker = document.createElement('input');
    picker.type = 'color';
    picker.name = 'picker';
    picker.title = 'Define a colour';
    const channel = (name) => {
      const input = document.createElement('input');
      input.type = 'number';
      input.min = 0;
      input.max = 255;
      input.name = name;
      return input;
    };
    const red = channel('red');
    const green = channel('green');
    const blue = channel('blue');
    const hexInput = document.createElement('input');
    hexInput.type = 'text';
    hexInput.name = 'hex';
    hexInput.maxLength = 7;
    const row = (label, input) => {
      const text = document.createElement('label');
      text.textContent = label;
      return [text, input];
    };
    right.append(...row('Color', preview), ...row('Red:', red), ...row('Green:', green),
      ...row('Blue:', blue), ...row('Hex:', hexInput), ...row('Define:', picker));
    let nextCustom = 0;
    const add = document.createElement('button');
    add.type = 'button';
    add.textContent = 'Add to Custom Colors';
    add.className = 'add';
    add.addEventListener('click', () => {
      const slot = custom.children[nextCustom];
      slot.dataset.color = toHex(rgb);
      slot.style.background = slot.dataset.color;
      nextCustom = (nextCustom + 1) % kCustomCount;
    });
    right.append(add);
    panes.append(left, right);

    function update(except = null) {
      const hex = toHex(rgb);
      preview.style.background = hex;
      if (except !== red) red.value = rgb[0];
      if (except !== green) green.value = rgb[1];
      if (except !== blue) blue.value = rgb[2];
      if (except !== hexInput) hexInput.value = hex.toUpperCase();
      if (except !== picker) picker.value = hex;
      for (const element of basic.children) element.classList.toggle('chosen', element.dataset.color === hex);
    }
    [red, green, blue].forEach((input, index) => input.addEventListener('input', () => {
      const value = Math.round(Number(input.value));
      if (!Number.isFinite(value)) return;
      rgb[index] = Math.min(255, Math.max(0, value));
      update(input);
    }));
    hexInput.addEventListener('input', () => {
      if (/^#?[0-9a-fA-F]{6}$/.test(hexInput.value)) {
        show(hexInput.value.startsWith('#') ? hexInput.value : `#${hexInput.value}`);
      }
    });
    picker.addEventListener('input', () => {
      rgb = fromHex(picker.value);
      update(picker);
    });

    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.name = 'ok';
    ok.addEventListener('click', () => finish(colorRefOfRgb(rgb)));
    const cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.textContent = 'Cancel';
    cancel.addEventListener('click', () => finish(-1));
    buttons.append(ok, cancel);
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && document.activeElement?.tagName !== 'BUTTON') {
        event.preventDefault();
        finish(colorRefOfRgb(rgb));
      }
    });
    dialog.append(panes, buttons);
    update();
    showWindow(dialog);
    ok.focus();
  });
}
