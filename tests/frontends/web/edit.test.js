const { test, expect } = require('@playwright/test');
const fs = require('node:fs');
const zlib = require('node:zlib');
const {
  answerColor, cellPoint, chooseMenu, drag, expectFieldToBe, fieldCanvas, menuItem, menuPopup, openVelnor,
  programState, settle,
} = require('./support');

test.beforeEach(async ({ page }) => {
  // A listener for the whole test keeps the browser's file choosers with
  // Playwright between one open and the next.
  page.on('filechooser', () => {});
  await openVelnor(page);
});

// --- PNG bytes for the hostile files ---------------------------------------------

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

const kSignature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function ihdr(width, height) {
  const data = Buffer.alloc(13);
  data.writeUInt32BE(width, 0);
  data.writeUInt32BE(height, 4);
  data[8] = 8;  // bit depth
  data[9] = 2;  // RGB
  return chunk('IHDR', data);
}

// A whole white RGB picture.
function whitePng(width, height) {
  const raw = Buffer.alloc(height * (1 + 3 * width), 0xff);
  for (let row = 0; row < height; ++row) raw[row * (1 + 3 * width)] = 0;  // filter: none
  return Buffer.concat([kSignature, ihdr(width, height), chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0))]);
}

// The tEXt entries of a PNG file.
function textEntries(png) {
  const entries = {};
  for (let at = 8; at + 12 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (type === 'tEXt') {
      const data = png.subarray(at + 8, at + 8 + length);
      const nul = data.indexOf(0);
      entries[data.toString('latin1', 0, nul)] = data.toString('latin1', nul + 1);
    }
    expect(png.readUInt32BE(at + 8 + length), `CRC of ${type}`).toBe(crc32(png.subarray(at + 4, at + 8 + length)));
    at += 12 + length;
    if (type === 'IEND') expect(at).toBe(png.length);
  }
  return entries;
}

// --- Helpers -----------------------------------------------------------------------

async function editItem(page, label) {
  await menuPopup(page, 'Edit').locator('.menu-title').click();
  const item = menuPopup(page, 'Edit').locator('.menu-item').filter({ hasText: label });
  const state = { text: (await item.locator('.label').textContent()),
    enabled: (await item.getAttribute('aria-disabled')) !== 'true' };
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  return state;
}

const pixelsOf = async (page) => (await fieldCanvas(page)).data;

async function saveField(page, name) {
  const downloading = page.waitForEvent('download');
  await page.keyboard.press('Control+S');
  const prompt = page.locator('dialog', { hasText: 'File name:' });
  await expect(prompt.locator('input')).toHaveValue('field.png');
  await prompt.locator('input').fill(name);
  await prompt.getByRole('button', { name: 'OK' }).click();
  const download = await downloading;
  expect(download.suggestedFilename()).toBe(name);
  return fs.readFileSync(await download.path());
}

async function openField(page, file) {
  const choosing = page.waitForEvent('filechooser');
  await page.keyboard.press('Control+O');
  const chooser = await choosing;
  await chooser.setFiles(file);
}

// The message box the program answered with; closes it.
async function takeMessage(page) {
  const box = page.locator('dialog.message-box');
  await expect(box).toBeVisible();
  const text = await box.locator('.message').textContent();
  await box.getByRole('button', { name: 'OK' }).click();
  await settle(page);
  return text;
}

// --- The tests ---------------------------------------------------------------------

test('the Edit popup follows File; its items and texts follow the history', async ({ page }) => {
  const titles = await page.locator('.menu-title').allTextContents();
  expect(titles.slice(0, 3)).toEqual(['File', 'Edit', 'Draw']);
  const items = menuPopup(page, 'Edit').locator('.menu-item');
  await expect(items.locator('.label')).toHaveText(['Undo', 'Redo', 'Open field…', 'Save field…']);
  await expect(items.locator('.shortcut')).toHaveText(['Ctrl+Z', 'Ctrl+Y', 'Ctrl+O', 'Ctrl+S']);
  expect(await editItem(page, 'Undo')).toEqual({ text: 'Undo', enabled: false });
  expect(await editItem(page, 'Redo')).toEqual({ text: 'Redo', enabled: false });
  expect(await editItem(page, 'Save')).toEqual({ text: 'Save field…', enabled: true });

  await drag(page, [-5, 2], [7, -3]);
  expect(await editItem(page, 'Undo')).toEqual({ text: 'Undo DDA Line', enabled: true });
  // Chosen from the menu, as the keys do below.
  await chooseMenu(page, 'Edit', 'Undo DDA Line');
  await expectFieldToBe(page);
  expect(await editItem(page, 'Redo')).toEqual({ text: 'Redo DDA Line', enabled: true });
  expect(await editItem(page, 'Undo')).toEqual({ text: 'Undo', enabled: false });
});

test('a drag is undone by Ctrl+Z and redone by Ctrl+Y and Ctrl+Shift+Z; the page keeps the keys', async ({ page }) => {
  // Whether the page took each key from the browser.
  await page.evaluate(() => {
    window.keptKeys = [];
    window.addEventListener('keydown', (event) => {
      if (event.ctrlKey && event.code.startsWith('Key')) window.keptKeys.push([event.shiftKey ? `Shift+${event.code}` : event.code, event.defaultPrevented]);
    });
  });
  await drag(page, [-5, 2], [7, -3]);
  await drag(page, [0, 0], [0, 9]);
  const both = await pixelsOf(page);
  await page.keyboard.press('Control+Z');
  await settle(page);
  await expectFieldToBe(page, 'dda:-5,2,7,-3,0');
  await page.keyboard.press('Control+Z');
  await settle(page);
  await expectFieldToBe(page);
  // Nothing left to undo: the key does nothing, and is still the page's.
  await page.keyboard.press('Control+Z');
  await page.keyboard.press('Control+Y');
  await settle(page);
  await expectFieldToBe(page, 'dda:-5,2,7,-3,0');
  await page.keyboard.press('Control+Shift+Z');
  await settle(page);
  expect((await pixelsOf(page)).equals(both)).toBe(true);
  // Ctrl+O and Ctrl+S are the page's too: their dialogs are the program's.
  const choosing = page.waitForEvent('filechooser');
  await page.keyboard.press('Control+O');
  await (await choosing).setFiles([]);
  await page.keyboard.press('Control+S');
  await page.locator('dialog', { hasText: 'File name:' }).getByRole('button', { name: 'Cancel' }).click();
  expect(await page.evaluate(() => window.keptKeys)).toEqual([
    ['KeyZ', true], ['KeyZ', true], ['KeyZ', true], ['KeyY', true], ['Shift+KeyZ', true],
    ['KeyO', true], ['KeyS', true]]);
});

test('a saved field opens back with its cells, size, grid colour and clip rectangle', async ({ page }) => {
  // A 21 x 21 field with a green grid, a clip rectangle and two lines.
  await chooseMenu(page, 'File', 'Setup...');
  const setup = page.locator('#dialog-130');
  await setup.locator('[data-control="1001"]').fill('21');
  await setup.getByRole('button', { name: 'Change grid color...' }).click();
  await answerColor(page, '#00FF00');
  await setup.getByRole('button', { name: 'OK' }).click();
  await settle(page);
  await chooseMenu(page, 'Functions', 'ClipRect');
  await drag(page, [-6, -4], [5, 3]);
  await chooseMenu(page, 'Quick draw', 'BRE Line');
  await answerColor(page, '#FF0000');
  await drag(page, [-9, -8], [8, 6]);
  await drag(page, [-9, 9], [9, 9]);
  const saved = await pixelsOf(page);

  const png = await saveField(page, 'lines.png');
  expect(png.readUInt32BE(16)).toBe(21);
  expect(png.readUInt32BE(20)).toBe(21);
  expect(textEntries(png)).toEqual({ 'velnor-grid-color': '#00FF00', 'velnor-clip': '-6 -4 5 3' });

  // Another field in its place, then the file opened into it.
  await chooseMenu(page, 'File', 'Setup...');
  await setup.locator('[data-control="1001"]').fill('31');
  await setup.getByRole('button', { name: 'OK' }).click();
  await chooseMenu(page, 'Draw', 'Remove ClipRect');
  await chooseMenu(page, 'Draw', 'Clear all');
  await settle(page);
  const file = test.info().outputPath('lines.png');
  fs.writeFileSync(file, png);
  await openField(page, file);
  await settle(page);
  expect(await programState(page)).toMatchObject({ size: 21, gridColor: 0x00ff00 });
  expect((await pixelsOf(page)).equals(saved)).toBe(true);
  expect(await editItem(page, 'Undo')).toEqual({ text: 'Undo Open field', enabled: true });
  // Opening is one step: undo gives back the cleared 31 x 31 field.
  await page.keyboard.press('Control+Z');
  await settle(page);
  expect((await programState(page)).size).toBe(31);
});

test('files that are no saved field are refused with the reason, and the field stays', async ({ page }) => {
  await drag(page, [-5, 2], [7, -3]);
  const before = await pixelsOf(page);
  const garbage = Buffer.concat([kSignature, ihdr(100000, 100000), Buffer.from('no pixels follow')]);
  const cases = [
    ['notes.png', Buffer.from('Just some text, not a picture.\n'), 'notes.png: it is not a PNG picture'],
    ['wide.png', whitePng(30, 20), 'its picture is 30 x 20 pixels, and a saved field is square'],
    // Refused by its header alone: the pixels that do not follow are never asked for.
    ['huge.png', garbage, 'its picture of 100000 x 100000 pixels is larger than the largest field'],
    ['cut.png', whitePng(21, 21).subarray(0, 60), 'the picture in it is damaged'],
  ];
  for (const [name, bytes, reason] of cases) {
    const file = test.info().outputPath(name);
    fs.writeFileSync(file, bytes);
    await openField(page, file);
    const message = await takeMessage(page);
    expect(message, name).toContain(reason);
    expect(message, name).toContain('The field stays as it was.');
    expect((await pixelsOf(page)).equals(before), name).toBe(true);
    expect(await editItem(page, 'Undo'), name).toEqual({ text: 'Undo DDA Line', enabled: true });
  }
});

test('the status line names the tool and its colour, the polygon being entered, and the notice', async ({ page }) => {
  const tool = page.locator('#tool-status');
  const swatch = page.locator('#tool-swatch');
  await expect(tool).toHaveText('DDA Line, #000000');
  await expect(swatch).toBeVisible();
  await expect(swatch).toHaveCSS('background-color', 'rgb(0, 0, 0)');
  await chooseMenu(page, 'Quick draw', 'Filled polygon');
  await answerColor(page, '#FF8000');
  await expect(tool).toHaveText('Filled polygon, #FF8000');
  await expect(swatch).toHaveCSS('background-color', 'rgb(255, 128, 0)');
  for (const vertex of [[-5, -5], [5, -5]]) {
    const point = await cellPoint(page, ...vertex);
    await page.mouse.click(point.x, point.y);
  }
  await expect(page.locator('#polygon-status')).toHaveText('Filled polygon: 2 vertices; the right button closes it');
  await expect(page.locator('#record-status')).toBeHidden();
  // A tool without a colour has no swatch.
  await chooseMenu(page, 'Functions', 'ClipRect');
  await expect(tool).toHaveText('ClipRect');
  await expect(swatch).toBeHidden();
  await expect(page.locator('#polygon-status')).toHaveText(
    'Filled polygon: 2 vertices; choose its tool to go on with it');

  // Write numbers on cells too small for them: the notice says why.
  await page.keyboard.press('Alt+N');
  await settle(page);
  const { cellSize } = await programState(page);
  await expect(page.locator('#notice-status')).toContainText(
    `No write numbers: cells of ${cellSize} pixels, 15 needed.`);
  // And beside the grid, right of its last line.
  const notice = page.locator('#field-area-notice');
  await expect(notice).toHaveText(await page.locator('#notice-status').textContent());
  const areaWidth = await page.evaluate(() => window.velnor.view.width);
  expect((await notice.boundingBox()).x).toBeGreaterThan(61 * cellSize + 21);
  expect((await notice.boundingBox()).x + (await notice.boundingBox()).width).toBeLessThanOrEqual(areaWidth);
  await page.keyboard.press('Alt+N');
  await expect(page.locator('#notice-status')).toBeHidden();
  await expect(notice).toBeHidden();
});

test('a window too small for the field says so in the field area', async ({ page }) => {
  const message = page.locator('#field-area-message');
  await expect(message).toBeHidden();
  await page.setViewportSize({ width: 200, height: 180 });
  await expect(message).toBeVisible();
  await expect(message).toContainText('The window is too small for the 61 x 61 grid');
  await page.setViewportSize({ width: 742, height: 480 });
  await expect(message).toBeHidden();
});

test('F1 opens the user\'s guide in a tab of its own; menu items tell what they do', async ({ page }) => {
  const prevented = page.evaluate(() => new Promise((resolve) => {
    window.addEventListener('keydown', (event) => resolve(event.defaultPrevented), { once: true });
  }));
  const opening = page.waitForEvent('popup');
  await page.keyboard.press('F1');
  expect(await prevented).toBe(true);
  const guide = await opening;
  await expect(guide.locator('h1')).toHaveText("Velnor user's guide");
  await expect(guide.locator('h2#edit-undo-redo-saving-and-opening-a-field')).toBeVisible();
  // Its pictures come along.
  const picture = guide.locator('img[alt="The empty field with three painted cells"]');
  await expect(picture).toBeVisible();
  expect(await picture.evaluate((img) => img.naturalWidth)).toBeGreaterThan(0);
  await guide.close();

  // The status tip stands in for the cell's text while an item is highlighted.
  await menuPopup(page, 'View').locator('.menu-title').click();
  await menuItem(page, 'View', 'Replay last operation').hover();
  await expect(page.locator('#status-tip')).toHaveText('Show the last operation again, one cell write at a time');
  await page.keyboard.press('ArrowDown');
  // The replay's items are disabled, and skipped.
  await expect(page.locator('#status-tip')).toHaveText(
    'Click a cell to see which writes painted it; the mouse draws nothing meanwhile');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await expect(page.locator('#status-tip')).toBeHidden();
});
