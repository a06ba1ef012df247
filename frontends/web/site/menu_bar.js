// The menu bar, built from the program's menu table: popups, items, check
// marks, shortcuts shown, mnemonics, and the keyboard and mouse handling a
// desktop menu bar has. It decides nothing about the commands: it asks the
// host which items are enabled when a popup opens, and hands every chosen
// command to the host.
import { labelElement, parseMnemonic } from './keys.js';

export class MenuBar {
  // host: { itemState(command) -> {enabled, checked?, text?}, submenuItems(command)
  //         -> [{kind, text, command, checked, enabled, statusTip}], onCommand(command),
  //         statusTip(text) (empty: none) }
  constructor(element, menu, host) {
    this.element = element;
    this.host = host;
    this.titles = [];
    this.popups = [];
    this.openIndex = -1;
    this.openSubmenu = null;
    this.itemsByCommand = new Map();
    menu.popups.forEach((popup, index) => this.buildPopup(popup, index));
    element.addEventListener('mousedown', (event) => event.preventDefault());
    document.addEventListener('mousedown', (event) => {
      if (this.isOpen() && !this.element.contains(event.target)) this.closeAll();
    }, true);
  }

  buildPopup(popup, index) {
    const wrapper = document.createElement('div');
    wrapper.className = 'menu';
    const title = document.createElement('div');
    title.className = 'menu-title';
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'menu');
    title.tabIndex = -1;
    title.append(labelElement(popup.text));
    title.dataset.mnemonic = parseMnemonic(popup.text).mnemonic ?? '';
    title.dataset.label = parseMnemonic(popup.text).label;
    const list = document.createElement('div');
    list.className = 'menu-popup';
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', parseMnemonic(popup.text).label);
    list.hidden = true;
    for (const item of popup.items) list.append(this.buildItem(item));
    wrapper.append(title, list);
    title.addEventListener('mousedown', () => {
      if (this.openIndex === index) this.closeAll();
      else this.open(index, false);
    });
    title.addEventListener('mouseenter', () => {
      if (this.isOpen() && this.openIndex !== index) this.open(index, false);
    });
    this.element.append(wrapper);
    this.titles.push(title);
    this.popups.push(list);
  }

  buildItem(item) {
    if (item.kind === 'separator') {
      const separator = document.createElement('div');
      separator.className = 'menu-separator';
      separator.setAttribute('role', 'separator');
      return separator;
    }
    const element = document.createElement('div');
    element.className = 'menu-item';
    element.tabIndex = -1;
    const roles = { check: 'menuitemcheckbox', radio: 'menuitemradio' };
    element.setAttribute('role', roles[item.kind] ?? 'menuitem');
    element.dataset.command = item.command;
    element.dataset.kind = item.kind;
    element.dataset.mnemonic = parseMnemonic(item.text).mnemonic ?? '';
    const check = document.createElement('span');
    check.className = 'check';
    const shortcut = document.createElement('span');
    shortcut.className = 'shortcut';
    shortcut.textContent = item.shortcut ?? '';
    const arrow = document.createElement('span');
    arrow.className = 'arrow';
    element.append(check, labelElement(item.text), shortcut, arrow);
    if (item.kind === 'submenu') {
      element.setAttribute('aria-haspopup', 'menu');
      arrow.textContent = '\u25B8';
      const submenu = document.createElement('div');
      submenu.className = 'menu-popup submenu';
      submenu.setAttribute('role', 'menu');
      submenu.hidden = true;
      element.append(submenu);
      element.addEventListener('mouseenter', () => this.openSubmenuOf(element, false));
    } else {
      element.addEventListener('mouseenter', () => {
        if (!element.closest('.submenu')) this.closeSubmenu();
        element.focus();
      });
    }
    element.addEventListener('mouseup', (event) => {
      event.stopPropagation();
      if (item.kind !== 'submenu') this.activate(element);
    });
    // What the item does, in the status line while it is highlighted.
    if (item.statusTip) {
      element.dataset.statusTip = item.statusTip;
      element.addEventListener('focus', () => this.host.statusTip?.(item.statusTip));
      element.addEventListener('mouseenter', () => this.host.statusTip?.(item.statusTip));
      element.addEventListener('blur', () => this.host.statusTip?.(''));
      element.addEventListener('mouseleave', () => this.host.statusTip?.(''));
    }
    this.setItemChecked(element, item.checked === true);
    if (!this.itemsByCommand.has(item.command)) this.itemsByCommand.set(item.command, []);
    this.itemsByCommand.get(item.command).push(element);
    return element;
  }

  setItemText(element, text) {
    if (element.dataset.text === text) return;
    element.dataset.text = text;
    element.dataset.mnemonic = parseMnemonic(text).mnemonic ?? '';
    element.querySelector(':scope > .label').replaceWith(labelElement(text));
  }

  setItemChecked(element, checked) {
    element.querySelector('.check').textContent = checked ? '\u2713' : '';
    if (element.dataset.kind === 'check' || element.dataset.kind === 'radio') {
      element.setAttribute('aria-checked', checked ? 'true' : 'false');
    }
  }

  // The shell model's SetMenuCheck.
  setChecked(command, checked) {
    for (const element of this.itemsByCommand.get(command) ?? []) this.setItemChecked(element, checked);
  }

  isOpen() { return this.openIndex >= 0; }
  isActive() { return this.isOpen() || this.element.contains(document.activeElement); }

  refreshStates(list) {
    for (const element of list.querySelectorAll(':scope > .menu-item')) {
      const state = this.host.itemState(Number(element.dataset.command));
      if (!state) continue;
      element.setAttribute('aria-disabled', state.enabled ? 'false' : 'true');
      // Items whose text follows the program ("&Undo BRE Line").
      if (state.text) this.setItemText(element, state.text);
      if (state.checked !== undefined && element.dataset.kind === 'check') {
        this.setItemChecked(element, state.checked);
      }
    }
  }

  open(index, focusFirstItem) {
    this.closeSubmenu();
    if (this.openIndex >= 0) {
      this.popups[this.openIndex].hidden = true;
      this.titles[this.openIndex].classList.remove('open');
    }
    this.openIndex = index;
    const list = this.popups[index];
    this.refreshStates(list);
    list.hidden = false;
    list.style.left = '0px';
    list.style.top = `${this.titles[index].offsetHeight}px`;
    this.titles[index].classList.add('open');
    this.titles[index].setAttribute('aria-expanded', 'true');
    if (focusFirstItem) this.focusItem(list, 0, 1);
    else this.titles[index].focus();
  }

  openSubmenuOf(element, focusFirstItem) {
    if (this.openSubmenu && this.openSubmenu.parentElement === element) {
      if (focusFirstItem) this.focusItem(this.openSubmenu, 0, 1);
      return;
    }
    this.closeSubmenu();
    if (element.getAttribute('aria-disabled') === 'true') return;
    const submenu = element.querySelector('.submenu');
    submenu.replaceChildren();
    for (const item of this.host.submenuItems(Number(element.dataset.command))) {
      const child = this.buildItem(item);
      if (item.kind !== 'separator') {
        child.setAttribute('aria-disabled', item.enabled === false ? 'true' : 'false');
      }
      submenu.append(child);
    }
    submenu.hidden = false;
    submenu.style.left = `${element.offsetWidth - 2}px`;
    submenu.style.top = '-3px';
    element.classList.add('open');
    this.openSubmenu = submenu;
    if (focusFirstItem) this.focusItem(submenu, 0, 1);
  }

  closeSubmenu() {
    if (!this.openSubmenu) return;
    // Items built for the submenu are dropped again with it.
    for (const child of this.openSubmenu.querySelectorAll('.menu-item')) {
      const list = this.itemsByCommand.get(Number(child.dataset.command));
      if (list) this.itemsByCommand.set(Number(child.dataset.command), list.filter((e) => e !== child));
    }
    this.openSubmenu.hidden = true;
    this.openSubmenu.parentElement.classList.remove('open');
    this.openSubmenu.replaceChildren();
    this.openSubmenu = null;
  }

  closeAll() {
    this.closeSubmenu();
    if (this.openIndex >= 0) {
      this.popups[this.openIndex].hidden = true;
      this.titles[this.openIndex].classList.remove('open');
      this.titles[this.openIndex].setAttribute('aria-expanded', 'false');
    }
    this.openIndex = -1;
    this.deactivate();
  }

  // The menu bar gets the keyboard (Alt or F10 alone): the first title.
  activateBar() {
    document.body.classList.add('show-mnemonics');
    this.element.classList.add('active');
    this.titles[0].focus();
  }

  deactivate() {
    document.body.classList.remove('show-mnemonics');
    this.element.classList.remove('active');
    if (this.element.contains(document.activeElement)) document.activeElement.blur();
  }

  activate(element) {
    if (element.getAttribute('aria-disabled') === 'true') return;
    const command = Number(element.dataset.command);
    this.closeAll();
    this.host.onCommand(command);
  }

  // Focuses the enabled item at position start of list, moving by step
  // past separators and disabled items; wraps around.
  focusItem(list, start, step) {
    const items = [...list.querySelectorAll(':scope > .menu-item')]
      .filter((e) => e.getAttribute('aria-disabled') !== 'true');
    if (items.length === 0) return;
    const index = ((start % items.length) + items.length) % items.length;
    items[step > 0 ? index : (items.length - 1 - index)].focus();
  }

  moveInList(list, step) {
    const items = [...list.querySelectorAll(':scope > .menu-item')]
      .filter((e) => e.getAttribute('aria-disabled') !== 'true');
    if (items.length === 0) return;
    const current = items.indexOf(document.activeElement);
    const next = current < 0 ? (step > 0 ? 0 : items.length - 1)
      : (current + step + items.length) % items.length;
    items[next].focus();
  }

  // Opens the popup whose title has this mnemonic; answers whether one has.
  openByMnemonic(letter) {
    const index = this.titles.findIndex((t) => t.dataset.mnemonic === letter.toLowerCase());
    if (index < 0) return false;
    document.body.classList.add('show-mnemonics');
    this.element.classList.add('active');
    this.open(index, true);
    return true;
  }

  // Keys while the menu bar or one of its popups has the keyboard; answers
  // whether the key was the menu's.
  handleKey(event) {
    if (!this.isActive()) return false;
    const focused = document.activeElement;
    const inList = focused && focused.classList.contains('menu-item');
    const list = inList ? focused.parentElement : null;
    const inSubmenu = list && list.classList.contains('submenu');
    const titleIndex = this.titles.indexOf(focused);
    const count = this.titles.length;
    switch (event.key) {
      case 'Escape':
        if (inSubmenu) {
          const owner = list.parentElement;
          this.closeSubmenu();
          owner.focus();
        } else if (this.isOpen()) {
          const index = this.openIndex;
          this.closeAll();
          this.activateBar();
          this.titles[index].focus();
        } else {
          this.closeAll();
        }
        return true;
      case 'ArrowDown':
      case 'ArrowUp':
        if (inList) this.moveInList(list, event.key === 'ArrowDown' ? 1 : -1);
        else if (titleIndex >= 0) this.open(titleIndex, true);
        return true;
      case 'ArrowRight':
        if (inList && focused.dataset.kind === 'submenu') this.openSubmenuOf(focused, true);
        else if (this.isOpen()) this.open((this.openIndex + 1) % count, true);
        else if (titleIndex >= 0) this.titles[(titleIndex + 1) % count].focus();
        return true;
      case 'ArrowLeft':
        if (inSubmenu) {
          const owner = list.parentElement;
          this.closeSubmenu();
          owner.focus();
        } else if (this.isOpen()) this.open((this.openIndex + count - 1) % count, true);
        else if (titleIndex >= 0) this.titles[(titleIndex + count - 1) % count].focus();
        return true;
      case 'Enter':
      case ' ':
        if (inList) {
          if (focused.dataset.kind === 'submenu') this.openSubmenuOf(focused, true);
          else this.activate(focused);
        } else if (titleIndex >= 0) this.open(titleIndex, true);
        return true;
      case 'Tab':
        return true;
      default:
        break;
    }
    if (event.key.length === 1 && !event.ctrlKey) {
      const letter = event.key.toLowerCase();
      if (inList) {
        const match = [...list.querySelectorAll(':scope > .menu-item')]
          .find((e) => e.dataset.mnemonic === letter && e.getAttribute('aria-disabled') !== 'true');
        if (match) {
          if (match.dataset.kind === 'submenu') this.openSubmenuOf(match, true);
          else this.activate(match);
        }
      } else {
        this.openByMnemonic(letter);
      }
      return true;
    }
    return false;
  }
}
