const { test, expect } = require('@playwright/test');
const { expectFieldToBe, menuItem, menuPopup, openVelnor, programState } = require('./support');

test('the page starts as the program does: caption, menus, the empty 61 x 61 field pixel for pixel', async ({ page }) => {
  const errors = await openVelnor(page);
  await expect(page).toHaveTitle('Velnor');
  const titles = await page.locator('.menu-title').allTextContents();
  expect(titles).toEqual(['File', 'Edit', 'Draw', 'Functions', 'Quick draw', 'View', 'Help']);
  await expect(menuItem(page, 'Quick draw', 'DDA Line')).toHaveAttribute('aria-checked', 'true');
  await expect(menuPopup(page, 'Quick draw').locator('[aria-checked="true"]')).toHaveCount(1);
  // Shown as well as told: the mark survives the popup's opening.
  await menuPopup(page, 'Quick draw').locator('.menu-title').click();
  await expect(menuItem(page, 'Quick draw', 'DDA Line').locator('.check')).toHaveText('\u2713');
  await expect(menuItem(page, 'Quick draw', 'BRE Line').locator('.check')).toHaveText('');
  await page.keyboard.press('Escape');
  expect(await programState(page)).toMatchObject({ size: 61, cellSize: 6, currentTool: 136 });
  await expectFieldToBe(page);
  // The texts the view asks for, drawn by the canvas where it asks.
  const boxes = await page.evaluate(() => window.velnor.view.textBoxes);
  const width = await page.evaluate(() => document.getElementById('field-canvas').width);
  expect(boxes.map(({ left, top }) => [left, top])).toEqual(expect.arrayContaining(
    [[width - 110, 20], [width - 110, 36]]));
  expect(errors).toEqual([]);
});

test('the field follows the window: a new size gives a new cell size and the same picture rules', async ({ page }) => {
  await openVelnor(page);
  await page.setViewportSize({ width: 1000, height: 340 });
  await page.waitForFunction(() => window.velnor.program.state().cellSize === 4);
  await expectFieldToBe(page);
});

test('"E&xit" ends the program: the page says so and takes no more input', async ({ page }) => {
  await openVelnor(page);
  await page.keyboard.press('Alt+F');
  await page.keyboard.press('x');
  await expect(page.locator('#ended')).toBeVisible();
  await expect(page.locator('#menu-bar')).toBeHidden();
});
