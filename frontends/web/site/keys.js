// Shortcuts in the portable notation the menu tables use ("Ctrl+Shift+E",
// "Space", "Esc", "F9"), matched against the browser's key events.

const kKeyNames = {
  Space: ' ',
  Esc: 'Escape',
  Right: 'ArrowRight',
  Left: 'ArrowLeft',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Home: 'Home',
  End: 'End',
  Del: 'Delete',
  Ins: 'Insert',
};

export function parseShortcut(text) {
  if (!text) return null;
  const parts = text.split('+');
  const key = parts.pop();
  const shortcut = { ctrl: false, shift: false, alt: false, key: kKeyNames[key] ?? key };
  for (const modifier of parts) {
    if (modifier === 'Ctrl') shortcut.ctrl = true;
    else if (modifier === 'Shift') shortcut.shift = true;
    else if (modifier === 'Alt') shortcut.alt = true;
  }
  return shortcut;
}

// Letters and digits by the key's place (Alt and Ctrl change what e.key
// reads on some layouts), everything else by its name.
function keyMatches(event, key) {
  if (/^[A-Z]$/.test(key)) return event.code === `Key${key}`;
  if (/^[0-9]$/.test(key)) return event.code === `Digit${key}`;
  return event.key === key;
}

export function matchesShortcut(event, shortcut) {
  return shortcut !== null &&
    event.ctrlKey === shortcut.ctrl && event.altKey === shortcut.alt &&
    event.shiftKey === shortcut.shift && !event.metaKey && keyMatches(event, shortcut.key);
}

// The accelerators are by character: Alt with whatever keys the layout
// needs for "?" or "/".
export function matchesAccelerator(event, accelerator) {
  return event.altKey && !event.ctrlKey && event.key === accelerator.character;
}

// "&File" -> { label: "File", mnemonic: "f", index: 0 }; a doubled "&&" is a
// plain "&".
export function parseMnemonic(text) {
  let label = '';
  let mnemonic = null;
  let index = -1;
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '&' && i + 1 < text.length) {
      if (text[i + 1] === '&') {
        label += '&';
        ++i;
        continue;
      }
      if (mnemonic === null) {
        mnemonic = text[i + 1].toLowerCase();
        index = label.length;
      }
      continue;
    }
    label += text[i];
  }
  return { label, mnemonic, index };
}

// Builds the label's DOM with the mnemonic letter underlined (when shown).
export function labelElement(text) {
  const { label, index } = parseMnemonic(text);
  const span = document.createElement('span');
  span.className = 'label';
  if (index < 0) {
    span.textContent = label;
    return span;
  }
  const letter = document.createElement('span');
  letter.className = 'mnemonic';
  letter.textContent = label[index];
  span.append(label.slice(0, index), letter, label.slice(index + 1));
  return span;
}
