const { test, expect } = require('@playwright/test');
const { expectFieldToBe, menuItem, menuPopup, openVelnor, programState, settle } = require('./support');

test.beforeEach(async ({ page }) => {
  await openVelnor(page);
});

test('the menus work from the keyboard alone: Alt, arrows, Enter, mnemonics, Esc', async ({ page }) => {
  // Alt alone gives the menu bar the keyboard; Right four times is "Quick draw".
  await page.keyboard.press('Alt');
  await expect(page.locator('.menu-title', { hasText: /^File$/ })).toBeFocused();
  for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await expect(menuItem(page, 'Quick draw', 'DDA Line')).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await expect(menuItem(page, 'Quick draw', 'BRE Line')).toBeFocused();
  await page.keyboard.press('Enter');
  // The colour dialog opens with OK focused: Enter takes the colour as it is.
  await expect(page.locator('#color-dialog')).toBeVisible();
  await page.keyboard.press('Enter');
  await expect(page.locator('#color-dialog')).toHaveCount(0);
  expect((await programState(page)).currentTool).toBe(137);
  await expect(menuItem(page, 'Quick draw', 'BRE Line')).toHaveAttribute('aria-checked', 'true');
  await expect(menuItem(page, 'Quick draw', 'DDA Line')).toHaveAttribute('aria-checked', 'false');

  // Alt+F opens "&File" at its first item; Esc closes the popup, then the bar.
  await page.keyboard.press('Alt+F');
  await expect(menuItem(page, 'File', 'Setup...')).toBeFocused();
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await expect(page.locator('.menu-popup:visible')).toHaveCount(0);

  // Alt+D, then a typed line entirely by keys: Down to "DDA Line", Enter.
  await page.keyboard.press('Alt+D');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const dialog = page.locator('#dialog-132');
  await expect(dialog).toBeVisible();
  await expect(dialog.locator('[data-control="1002"]')).toBeFocused();
  // Tab follows the template: start x, start y, end x, end y.
  await page.keyboard.type('-10');
  for (const value of ['5', '12', '-3']) {
    await page.keyboard.press('Tab');
    await page.keyboard.type(value);
  }
  await page.keyboard.press('Enter');
  await expect(dialog).toHaveCount(0);
  await expectFieldToBe(page, 'dda:-10,5,12,-3,0');
});

test('Alt+? and Alt+/ open About, which Esc closes; Ctrl+R never reloads the page', async ({ page }) => {
  await page.evaluate(() => { window.notReloaded = true; });
  for (const keys of ['Alt+Shift+Slash', 'Alt+Slash']) {
    await page.keyboard.press(keys);
    const about = page.locator('#dialog-103');
    await expect(about).toBeVisible();
    await expect(about.locator('.caption')).toHaveText('About');
    await expect(about).toContainText('Velnor Version 1.0');
    await page.keyboard.press('Escape');
    await expect(about).toHaveCount(0);
  }
  // While a dialog is open the accelerators rest.
  await page.keyboard.press('Alt+F');
  await page.keyboard.press('Enter');
  await expect(page.locator('#dialog-130')).toBeVisible();
  await page.keyboard.press('Alt+Slash');
  await expect(page.locator('#dialog-103')).toHaveCount(0);
  await page.keyboard.press('Control+R');
  await page.keyboard.press('Escape');
  await expect(page.locator('#dialog-130')).toHaveCount(0);
  await page.keyboard.press('Control+R');
  await page.keyboard.press('F5');
  await settle(page);
  expect(await page.evaluate(() => window.notReloaded)).toBe(true);
});

test('a key the browser keeps is offered as Alt with the same letter, in the menu and in use', async ({ page }) => {
  const item = menuItem(page, 'View', 'Show write numbers');
  await expect(item.locator('.shortcut')).toHaveText('Alt+N');
  await expect(menuItem(page, 'View', 'Replay last operation').locator('.shortcut')).toHaveText('Ctrl+R');
  await expect(page.locator('.menu-item .shortcut', { hasText: /^Ctrl\+[NTW]$/ })).toHaveCount(0);
  await page.keyboard.press('Alt+N');
  await menuPopup(page, 'View').locator('.menu-title').click();
  await expect(item).toHaveAttribute('aria-checked', 'true');
});
