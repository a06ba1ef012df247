const { test, expect } = require('@playwright/test');
const {
  answerColor, cellPoint, chooseMenu, drag, expectFieldToBe, menuItem, menuPopup, openVelnor,
  programState, settle,
} = require('./support');

test.beforeEach(async ({ page }) => {
  await openVelnor(page);
});

test('a drag with the start tool draws a DDA line from the press cell to the release cell', async ({ page }) => {
  await drag(page, [-5, 2], [7, -3]);
  await expectFieldToBe(page, 'dda:-5,2,7,-3,0');
  // The help line stays from the press point to the release point.
  const { x0, y0, x1, y1 } = await page.evaluate(() => window.velnor.program.helpLine());
  expect(x0 !== x1 || y0 !== y1).toBe(true);
  // Drawn as the desktop programs draw it: every pixel of it in the pen's
  // one colour (black's help line colour), none blended with the field.
  const shades = await page.evaluate(() => {
    const canvas = document.getElementById('overlay-canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = {};
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] === 0) continue;
      const key = `${data[i]},${data[i + 1]},${data[i + 2]},${data[i + 3]}`;
      counts[key] = (counts[key] ?? 0) + 1;
    }
    return counts;
  });
  expect(Object.keys(shades)).toEqual(['25,100,180,255']);
  // Two pixels wide along its length.
  expect(shades['25,100,180,255']).toBeGreaterThanOrEqual(2 * Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0)));
});

test('a tool chosen in the menu moves the check mark and asks for its colour', async ({ page }) => {
  await chooseMenu(page, 'Quick draw', 'BRE Line');
  await answerColor(page, '#00FF00');
  await expect(menuItem(page, 'Quick draw', 'BRE Line')).toHaveAttribute('aria-checked', 'true');
  await expect(menuPopup(page, 'Quick draw').locator('[aria-checked="true"]')).toHaveCount(1);
  await drag(page, [0, 0], [9, 4]);
  await expectFieldToBe(page, 'bre:0,0,9,4,0x00FF00');
  // A cancelled colour dialog keeps the colour; the tool change stands.
  await chooseMenu(page, 'Quick draw', 'MI Circle');
  await answerColor(page, null);
  expect(await programState(page)).toMatchObject({ currentTool: 141, currentColor: 0x00ff00 });
  // "Modified BRE Line" asks for no colour.
  await chooseMenu(page, 'Quick draw', 'Modified BRE Line');
  await expect(page.locator('#color-dialog')).toHaveCount(0);
  expect((await programState(page)).currentTool).toBe(148);
});

test('a filled polygon takes a vertex per click and closes at the last mouse position with the right button', async ({ page }) => {
  await chooseMenu(page, 'Quick draw', 'Filled polygon');
  await answerColor(page, '#FF0000');
  for (const vertex of [[-10, -8], [12, -6], [8, 10]]) {
    const point = await cellPoint(page, ...vertex);
    await page.mouse.click(point.x, point.y);
  }
  const closing = await cellPoint(page, -9, 7);
  await page.mouse.move(closing.x, closing.y);
  await page.mouse.click(closing.x, closing.y, { button: 'right' });
  await settle(page);
  await expectFieldToBe(page, 'polygon:0x0000FF:-10,-8;12,-6;8,10;-9,7');
  expect(await page.evaluate(() => window.velnor.program.helpLine())).toMatchObject({ x0: 0, y0: 0, x1: 0, y1: 0 });
  await expect(menuItem(page, 'Quick draw', 'Filled polygon')).toHaveAttribute('aria-checked', 'true');
});

test('a line typed in its dialog is drawn in the colour picked there, and black the next time', async ({ page }) => {
  await chooseMenu(page, 'Draw', 'BRE Line');
  const dialog = page.locator('#dialog-134');
  await expect(dialog).toBeVisible();
  await expect(dialog.locator('.caption')).toHaveText('Алгоритм Брезенхема');
  await dialog.locator('[data-control="1002"]').fill('-10');
  await dialog.locator('[data-control="1003"]').fill(' 5');
  await dialog.locator('[data-control="1004"]').fill('12abc');
  await dialog.locator('[data-control="1005"]').fill('-3');
  await dialog.getByRole('button', { name: 'Chose color...' }).click();
  await answerColor(page, '#0000FF');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await expect(dialog).toHaveCount(0);
  await expectFieldToBe(page, 'bre:-10,5,12,-3,0xFF0000');
  // Read as before, but the status line tells how.
  await expect(page.locator('#notice-status')).toHaveText("End X: '12abc' read as 12");

  // Enter means OK; the colour starts black again; an empty field reads 0.
  await chooseMenu(page, 'Draw', 'BRE Line');
  await dialog.locator('[data-control="1002"]').fill('-20');
  await dialog.locator('[data-control="1005"]').fill('6');
  await dialog.locator('[data-control="1005"]').press('Enter');
  await expect(dialog).toHaveCount(0);
  await expectFieldToBe(page, 'bre:-10,5,12,-3,0xFF0000', 'bre:-20,0,0,6,0');
  await expect(page.locator('#notice-status')).toHaveText(
    'Start Y: empty, read as 0; End X: empty, read as 0');
  // Nothing is said beside the grid, where the write-numbers notice goes.
  await expect(page.locator('#field-area-notice')).toBeHidden();
});

test('Cancel and Esc close a dialog without drawing', async ({ page }) => {
  await chooseMenu(page, 'Draw', 'DDA Line');
  const dialog = page.locator('#dialog-132');
  await dialog.locator('[data-control="1004"]').fill('9');
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog).toHaveCount(0);
  await chooseMenu(page, 'Draw', 'DDA Line');
  await dialog.locator('[data-control="1004"]').fill('9');
  await page.keyboard.press('Escape');
  await expect(dialog).toHaveCount(0);
  await expectFieldToBe(page);
});

test('the filter dialog applies the mask whose button is checked, Enter included', async ({ page }) => {
  await chooseMenu(page, 'Quick draw', 'BRE Line');
  await answerColor(page, '#FF0000');
  await drag(page, [-6, -2], [8, 3]);
  // OK at once: the mask checked when the dialog opens, index 2.
  await chooseMenu(page, 'Functions', '3x3 filter');
  const filter = page.locator('#dialog-144');
  await expect(filter.locator('.caption')).toHaveText('Усреднение без изменения разрешения');
  await expect(filter.locator('[data-control="1010"] input')).toBeChecked();
  await filter.getByRole('button', { name: 'OK' }).click();
  await expectFieldToBe(page, 'bre:-6,-2,8,3,0x0000FF', 'filter:2');
  // The first mask chosen with the mouse, then Enter while it has the focus.
  await chooseMenu(page, 'Functions', '3x3 filter');
  await filter.locator('[data-control="1008"]').click();
  await page.keyboard.press('Enter');
  await expect(filter).toHaveCount(0);
  await expectFieldToBe(page, 'bre:-6,-2,8,3,0x0000FF', 'filter:2', 'filter:0');
});

test('the status line cuts the record, not the text of the cell under the mouse', async ({ page }) => {
  await chooseMenu(page, 'Quick draw', 'Modified BRE Line');
  await drag(page, [-18, -10], [20, 3]);
  const start = await cellPoint(page, -18, -10);
  await page.mouse.move(start.x, start.y);
  const cell = page.locator('#cell-status');
  await expect(cell).toContainText('painted by write 1');
  // The whole text shows: none of it is cut off.
  expect(await cell.evaluate((element) => element.scrollWidth <= element.clientWidth)).toBe(true);
  await expect(page.locator('#record-status')).toBeHidden();
  // Off the field, the record has its room again.
  await page.mouse.move(2, 2);
  await expect(cell).toHaveText('');
  await expect(page.locator('#record-status')).toBeVisible();
});
