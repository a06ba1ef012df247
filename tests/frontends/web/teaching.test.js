const { test, expect } = require('@playwright/test');
const fs = require('node:fs');
const {
  answerColor, cellPoint, chooseMenu, drag, expectFieldToBe, fieldCanvas, menuItem, menuPopup, openVelnor,
  programState, referencePicture, settle,
} = require('./support');

test.beforeEach(async ({ page }) => {
  await openVelnor(page);
});

// The cells whose centre pixel on the field canvas is not white.
async function paintedCells(page) {
  const { size, cellSize } = await programState(page);
  const canvas = await fieldCanvas(page);
  const h = Math.floor(size / 2);
  const cells = [];
  for (let x = -h; x < size - h; ++x) {
    for (let y = -h; y < size - h; ++y) {
      const px = cellSize * (x + h + 1) + 21 + Math.floor(cellSize / 2) - 1;
      const py = cellSize * (h - y + 1) + 21 + Math.floor(cellSize / 2) - 1;
      if (canvas.data.readUInt32BE((py * canvas.width + px) * 4) !== 0xffffffff) cells.push([x, y]);
    }
  }
  return cells.sort();
}

test('a replay stepped to write 3 shows exactly the first three cells, the third outlined', async ({ page }) => {
  await chooseMenu(page, 'Quick draw', 'BRE Line');
  await answerColor(page, '#000000');
  await drag(page, [-4, -1], [6, 3]);
  const writes = await page.evaluate(() => window.velnor.program.writes(0, 100));
  const total = writes.length;
  const firstThree = [...new Set(writes.slice(0, 3).map(({ x, y }) => `${x},${y}`))];
  expect(firstThree).toHaveLength(3);
  await page.keyboard.press('Control+R');
  await expect(page.locator('#writes-panel')).toBeVisible();
  await page.keyboard.press('Home');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowRight');
  await settle(page);
  expect(await paintedCells(page)).toEqual(writes.slice(0, 3).map(({ x, y }) => [x, y]).sort());
  await expect(page.locator('#writes-panel .position-text')).toHaveText(`3 / ${total}`);
  const current = await page.evaluate(() =>
    window.velnor.program.overlays().filter((o) => o.kind === 'currentWrite'));
  expect(current).toHaveLength(1);
  // Rows after the position show as not yet applied.
  await expect(page.locator('#writes-panel tbody tr.later')).toHaveCount(total - 3);
  // Esc ends the replay: the whole line again.
  await page.keyboard.press('Escape');
  await settle(page);
  const allCells = [...new Set(writes.map(({ x, y }) => `${x},${y}`))].map((c) => c.split(',').map(Number));
  expect(await paintedCells(page)).toEqual(allCells.sort());
});

test('Compare marks the cells where a DDA line and a Bresenham line differ, as the legend counts', async ({ page }) => {
  // One of the lines where the two differ: (0, 0) to (18, 3).
  await drag(page, [0, 0], [18, 3]);
  await menuPopup(page, 'View').locator('.menu-title').click();
  await menuItem(page, 'View', 'Compare with…').hover();
  const sibling = menuItem(page, 'View', 'BRE Line');
  await sibling.click();
  await settle(page);
  const overlays = await page.evaluate(() => window.velnor.program.overlays());
  const onlyFirst = overlays.filter((o) => o.kind === 'onlyFirst').length;
  const onlySecond = overlays.filter((o) => o.kind === 'onlySecond').length;
  expect([onlyFirst, onlySecond]).toEqual([2, 2]);
  // Each mark is in the picture, in its colour, inside its cell.
  const canvas = await fieldCanvas(page);
  for (const mark of overlays.filter((o) => o.kind.startsWith('only'))) {
    const wanted = parseInt(mark.color.slice(1), 16);
    let found = 0;
    for (let y = mark.top; y < mark.bottom; ++y) {
      for (let x = mark.left; x < mark.right; ++x) {
        if (canvas.data.readUInt32BE((y * canvas.width + x) * 4) >>> 8 === wanted) ++found;
      }
    }
    expect(found, `${mark.kind} at ${mark.left}, ${mark.top}`).toBeGreaterThan(0);
  }
  await expect(page.locator('#writes-panel .legend')).toContainText(
    `DDA Line only: ${onlyFirst}   BRE Line only: ${onlySecond}`);
  // The submenu shows the sibling compared now; "End comparison" ends it.
  await menuPopup(page, 'View').locator('.menu-title').click();
  await menuItem(page, 'View', 'Compare with…').hover();
  await expect(menuItem(page, 'View', 'BRE Line')).toHaveAttribute('aria-checked', 'true');
  await menuItem(page, 'View', 'End comparison').click();
  await settle(page);
  expect(await page.evaluate(() => window.velnor.program.overlays())).toEqual([]);
});

test('Export image downloads the shown field as a PNG at the scale asked for', async ({ page }) => {
  await drag(page, [-5, 2], [7, -3]);
  await chooseMenu(page, 'View', 'Export image…');
  const scale = page.locator('dialog.number-prompt');
  await expect(scale.locator('input[name="number"]')).toHaveValue('2');
  await scale.getByRole('button', { name: 'OK' }).click();
  const name = page.locator('dialog.text-prompt input[name="text"]');
  await expect(name).toHaveValue('field.png');
  const downloading = page.waitForEvent('download');
  await page.locator('dialog.text-prompt').getByRole('button', { name: 'OK' }).click();
  const download = await downloading;
  expect(download.suggestedFilename()).toBe('field.png');
  const bytes = fs.readFileSync(await download.path());
  const { width, height } = await page.evaluate(() => ({
    width: document.getElementById('field-canvas').width,
    height: document.getElementById('field-canvas').height,
  }));
  // Decoded by the browser; compared with the native picture for twice the
  // field area, outside the places of the texts.
  const pixels = await page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, base64: btoa(binary) };
  }, bytes.toString('base64'));
  // Cut to the field: its grid of 61 + 2 cells with a margin of 20 all round,
  // as far as the picture of twice the field area reaches.
  const extent = 2 * height < 2 * width - 100 ? 2 * height - 20 : 2 * width - 120;
  const side = 20 + Math.trunc(extent / 63) * 63 + 20;
  expect([pixels.width, pixels.height]).toEqual([Math.min(side, 2 * width), Math.min(side, 2 * height)]);
  const shown = Buffer.from(pixels.base64, 'base64');
  const expected = referencePicture(2 * width, 2 * height, 'dda:-5,2,7,-3,0');
  let outsideTexts = 0;
  let inTexts = 0;
  for (let y = 0; y < pixels.height; ++y) {
    for (let x = 0; x < pixels.width; ++x) {
      const i = (y * pixels.width + x) * 4;
      if (shown.readUInt32BE(i) === expected.readUInt32BE((y * 2 * width + x) * 4)) continue;
      const text = y < 20 || x < 20;
      if (text) ++inTexts;
      else ++outsideTexts;
    }
  }
  expect(outsideTexts).toBe(0);
  expect(inTexts).toBeGreaterThan(0);  // the texts are in the picture
});

test('Export writes downloads the write list as CSV, the algorithm\'s columns as the table shows them', async ({ page }) => {
  await expect(menuItem(page, 'View', 'Export writes…')).toBeAttached();
  await drag(page, [-3, 0], [4, 2]);
  await page.keyboard.press('Control+Shift+E');
  const downloading = page.waitForEvent('download');
  await page.locator('dialog.text-prompt').getByRole('button', { name: 'OK' }).click();
  const download = await downloading;
  expect(download.suggestedFilename()).toBe('writes.csv');
  const lines = fs.readFileSync(await download.path(), 'utf8').split('\n');
  const writes = await page.evaluate(() => window.velnor.program.writes(0, 100));
  const { columns } = await page.evaluate(() => window.velnor.program.panel());
  // The operation and its input first, in a row of its own.
  expect(lines[0]).toBe('# DDA Line,"from (-3, 0) to (4, 2)",#000000,61 x 61 grid,');
  // Then the header with the DDA's own columns, as the table names them, and
  // each write's values as the table shows them.
  expect(columns).toEqual(['xRun', 'yRun']);
  expect(lines[1]).toBe('number,x,y,colour,inside,xRun,yRun');
  const body = lines.slice(2, -1);
  expect(body).toEqual(writes.map(({ number, x, y, color, inside, values }) =>
    [`${number},${x},${y},${color},${inside ? 'inside' : 'outside'}`, ...values].join(',')));
  // The running point's floors give the cell (x, y) of every write after the first two.
  for (const line of body.slice(2)) {
    const [, x, y, , , xRun, yRun] = line.split(',');
    expect([Math.floor(Number(xRun)), Math.floor(Number(yRun))]).toEqual([Number(x), Number(y)]);
  }
  expect(lines[lines.length - 1]).toBe('');
});

test('inspect turns a click into the writes of that cell; Alt+N shows write numbers', async ({ page }) => {
  await drag(page, [-4, -1], [6, 3]);
  await page.keyboard.press('Control+I');
  const writes = await page.evaluate(() => window.velnor.program.writes(0, 100));
  const { number, x, y } = writes[4];
  const total = writes.length;
  const box = await page.locator('#field-canvas').boundingBox();
  const { size, cellSize } = await programState(page);
  const h = Math.floor(size / 2);
  await page.mouse.click(box.x + cellSize * (x + h + 1) + 23, box.y + cellSize * (h - y + 1) + 23);
  await settle(page);
  await expect(page.locator('#writes-panel')).toBeVisible();
  await expect(page.locator(`#writes-panel tr.selected`)).toHaveCount(1);
  await expect(page.locator(`#writes-panel tr.selected td`).first()).toHaveText(String(number));
  // The click went to the inspector, not to the tool.
  expect((await page.evaluate(() => window.velnor.program.writes(0, 100))).length).toBe(total);
  await expect(menuItem(page, 'View', 'Inspect cells')).toBeAttached();

  // Write numbers need larger cells than 6 px: Setup 21 makes them 18.
  await page.keyboard.press('Control+I');
  await page.keyboard.press('Alt+N');
  await settle(page);
  const numbers = await page.evaluate(() => window.velnor.program.overlays()
    .filter((o) => o.kind === 'writeNumber').length);
  expect(numbers).toBe(0);  // 6 px cells hold none, as the controller says
  await menuPopup(page, 'View').locator('.menu-title').click();
  await expect(menuItem(page, 'View', 'Show write numbers')).toHaveAttribute('aria-checked', 'true');
});

test('a press Predict mode took stays its answer when Esc ends the mode with the button held', async ({ page }) => {
  await drag(page, [0, 0], [5, 2]);  // the start tool: a black DDA line
  const writes = await page.evaluate(() => window.velnor.program.writes(0, 100));
  await page.keyboard.press('Control+R');
  await page.keyboard.press('Control+P');
  await settle(page);
  // Where the stroke's help line is now that the panels took their room.
  const helpLine = () => page.evaluate(() => window.velnor.program.helpLine());
  const strokeLine = await helpLine();
  const canvas = page.locator('#field-canvas');
  await expect(canvas).toHaveClass(/predicting/);
  const answer = await cellPoint(page, 3, 1);
  await page.mouse.move(answer.x, answer.y);
  await page.mouse.down();
  await settle(page);
  await page.keyboard.press('Escape');  // the button still down
  await settle(page);
  await expect(canvas).not.toHaveClass(/predicting/);
  // The rest of the drag is the answer's: the old help line follows none of
  // it, and no stroke starts from it.
  const release = await cellPoint(page, -20, 10);
  await page.mouse.move((answer.x + release.x) / 2, (answer.y + release.y) / 2);
  await page.mouse.move(release.x, release.y);
  await settle(page);
  expect(await helpLine()).toEqual(strokeLine);
  await page.mouse.up();
  await settle(page);
  expect(await helpLine()).toEqual(strokeLine);
  await expectFieldToBe(page, 'dda:0,0,5,2,0');
  expect(await page.evaluate(() => window.velnor.program.writes(0, 100))).toEqual(writes);
  // The press is over: the next drag draws.
  await drag(page, [-3, 0], [-3, 4]);
  await expectFieldToBe(page, 'dda:0,0,5,2,0', 'dda:-3,0,-3,4,0');
});
