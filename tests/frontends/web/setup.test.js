const { test, expect } = require('@playwright/test');
const { chooseMenu, drag, expectFieldToBe, openVelnor, programState, settle } = require('./support');

test('Setup 21 rebuilds the field; a size beyond the window is refused with its message', async ({ page }) => {
  await openVelnor(page);
  await drag(page, [-5, 2], [7, -3]);
  await chooseMenu(page, 'File', 'Setup...');
  const setup = page.locator('#dialog-130');
  await expect(setup.locator('.caption')).toHaveText('Velnor Options');
  const size = setup.locator('[data-control="1001"]');
  await expect(size).toHaveValue('61');
  // The edit takes digits only.
  await size.fill('');
  await size.pressSequentially('2-1x');
  await expect(size).toHaveValue('21');
  await setup.getByRole('button', { name: 'OK' }).click();
  await expect(setup).toHaveCount(0);
  await settle(page);  // the cell size is the last paint's
  expect(await programState(page)).toMatchObject({ size: 21, cellSize: 18 });
  await expectFieldToBe(page, 'size:21');

  await chooseMenu(page, 'File', 'Setup...');
  await size.fill('5000');
  await setup.getByRole('button', { name: 'OK' }).click();
  const message = page.locator('dialog.message-box');
  await expect(message.locator('.caption')).toHaveText('Velnor Options');
  await expect(message.locator('.message')).toContainText('does not fit the window');
  await message.getByRole('button', { name: 'OK' }).click();
  // The dialog stays open for another try; Cancel keeps the size.
  await expect(setup).toBeVisible();
  await setup.getByRole('button', { name: 'Cancel' }).click();
  await expect(setup).toHaveCount(0);
  expect((await programState(page)).size).toBe(21);
  await expectFieldToBe(page, 'size:21');

  // Below one cell, an empty box included: refused the same way, with the
  // sizes it takes.
  for (const typed of ['0', '']) {
    await chooseMenu(page, 'File', 'Setup...');
    await size.fill(typed);
    await setup.getByRole('button', { name: 'OK' }).click();
    await expect(message.locator('.message')).toContainText(/Type a size from 1 to \d+\./);
    await message.getByRole('button', { name: 'OK' }).click();
    await setup.getByRole('button', { name: 'Cancel' }).click();
    await expect(setup).toHaveCount(0);
    expect((await programState(page)).size).toBe(21);
  }
});

// The cells under the help line's ends, by the last paint's geometry.
async function helpLineCells(page) {
  const { size, cellSize } = await programState(page);
  const { x0, y0, x1, y1 } = await page.evaluate(() => window.velnor.program.helpLine());
  const h = Math.floor(size / 2);
  const index = (pixel) => Math.trunc((pixel - cellSize - 20) / cellSize);
  return [[index(x0) - h, h - index(y0)], [index(x1) - h, h - index(y1)]];
}

test('the help line stays over its cells when the page is resized or the grid size changes', async ({ page }) => {
  await openVelnor(page);
  await drag(page, [-5, 2], [7, -3]);
  const cells = [[-5, 2], [7, -3]];
  expect(await helpLineCells(page)).toEqual(cells);
  const strokeNow = () => page.evaluate(() => {
    const { x0, y0, x1, y1 } = window.velnor.program.helpLine();
    return [x0, y0, x1, y1];
  });
  let before = await strokeNow();

  await page.setViewportSize({ width: 1100, height: 760 });
  await settle(page);
  expect((await programState(page)).cellSize).toBeGreaterThan(6);
  expect(await strokeNow()).not.toEqual(before);
  expect(await helpLineCells(page)).toEqual(cells);

  before = await strokeNow();
  await chooseMenu(page, 'File', 'Setup...');
  const setup = page.locator('#dialog-130');
  await setup.locator('[data-control="1001"]').fill('21');
  await setup.getByRole('button', { name: 'OK' }).click();
  await expect(setup).toHaveCount(0);
  await settle(page);
  expect((await programState(page)).size).toBe(21);
  expect(await strokeNow()).not.toEqual(before);
  expect(await helpLineCells(page)).toEqual(cells);
});

test('Setup takes a new grid colour only with OK', async ({ page }) => {
  await openVelnor(page);
  await chooseMenu(page, 'File', 'Setup...');
  const setup = page.locator('#dialog-130');
  await setup.getByRole('button', { name: 'Change grid color...' }).click();
  const color = page.locator('#color-dialog');
  // The picker starts at the grid colour.
  await expect(color.locator('input[name="hex"]')).toHaveValue('#000000');
  await color.locator('input[name="hex"]').fill('#00FF00');
  await color.locator('button[name="ok"]').click();
  await setup.getByRole('button', { name: 'Cancel' }).click();
  expect((await programState(page)).gridColor).toBe(0);

  await chooseMenu(page, 'File', 'Setup...');
  await setup.getByRole('button', { name: 'Change grid color...' }).click();
  await color.locator('input[name="green"]').fill('128');
  await color.locator('button[name="ok"]').click();
  await setup.getByRole('button', { name: 'OK' }).click();
  expect((await programState(page)).gridColor).toBe(0x008000);
});
