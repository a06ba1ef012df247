// What the browser tests share: opening the page, reading the field canvas,
// the native reference picture, cells as page positions, menus and the
// colour dialog.
const { expect } = require('@playwright/test');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const kFieldPicture = process.env.VELNOR_FIELD_PICTURE ??
  path.join(__dirname, '../../../build/default/tests/frontends/web/web_field_picture');

async function openVelnor(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(process.env.VELNOR_BASE_URL);
  await page.waitForFunction(() => window.velnor?.ready === true);
  await settle(page);
  return errors;
}

// Two animation frames: whatever was invalidated has been painted.
async function settle(page) {
  await page.waitForFunction(() => !window.velnor.program.busy);
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

const programState = (page) => page.evaluate(() => window.velnor.program.state());

// The field canvas as bytes R, G, B, A, with the boxes its texts were drawn in.
async function fieldCanvas(page) {
  const { width, height, base64, textBoxes } = await page.evaluate(() => {
    const canvas = document.getElementById('field-canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(binary),
      textBoxes: window.velnor.view.textBoxes };
  });
  return { width, height, data: Buffer.from(base64, 'base64'), textBoxes };
}

// The picture the native build of the core paints for these operations.
function referencePicture(width, height, ...operations) {
  if (!fs.existsSync(kFieldPicture)) {
    throw new Error(`${kFieldPicture} is missing: build the default preset first`);
  }
  return execFileSync(kFieldPicture, [String(width), String(height), ...operations],
    { maxBuffer: 1 << 28 });
}

// Pixels that differ outside the text boxes, and the first of them.
function differences(canvas, expected) {
  const inText = (x, y) => canvas.textBoxes.some((b) =>
    x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height);
  let count = 0;
  let first = null;
  for (let y = 0; y < canvas.height; ++y) {
    for (let x = 0; x < canvas.width; ++x) {
      const i = (y * canvas.width + x) * 4;
      if (canvas.data.readUInt32BE(i) === expected.readUInt32BE(i) || inText(x, y)) continue;
      ++count;
      if (first === null) {
        first = { x, y, shown: canvas.data.readUInt32BE(i).toString(16),
          expected: expected.readUInt32BE(i).toString(16) };
      }
    }
  }
  return { count, first };
}

async function expectFieldToBe(page, ...operations) {
  await settle(page);
  const canvas = await fieldCanvas(page);
  const expected = referencePicture(canvas.width, canvas.height, ...operations);
  expect(differences(canvas, expected)).toEqual({ count: 0, first: null });
}

// The page position of a cell's centre, with the last paint's geometry.
async function cellPoint(page, x, y) {
  const { size, cellSize } = await programState(page);
  const box = await page.locator('#field-canvas').boundingBox();
  const h = Math.floor(size / 2);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return {
    x: box.x + (cellSize * (x + h + 1) + 21 + cellSize / 2 - 1) / ratio,
    y: box.y + (cellSize * (h - y + 1) + 21 + cellSize / 2 - 1) / ratio,
  };
}

async function drag(page, from, to) {
  const start = await cellPoint(page, ...from);
  const end = await cellPoint(page, ...to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move((start.x + end.x) / 2, (start.y + end.y) / 2);
  await page.mouse.move(end.x, end.y);
  await page.mouse.up();
  await settle(page);
}

// A menu's popup by its title as shown ("File" for "&File").
function menuPopup(page, title) {
  return page.locator('.menu', { has: page.locator('.menu-title', { hasText: new RegExp(`^${title}$`) }) });
}

// An item by its own label (a submenu's items are inside their parent item).
function menuItem(page, title, item) {
  const exact = new RegExp(`^${item.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
  return menuPopup(page, title).locator('.menu-item > .label').filter({ hasText: exact })
    .first().locator('xpath=..');
}

async function chooseMenu(page, title, item) {
  await menuPopup(page, title).locator('.menu-title').click();
  await menuItem(page, title, item).click();
}

// Answers the open colour dialog with a colour "#RRGGBB", or cancels it.
async function answerColor(page, hex) {
  const dialog = page.locator('#color-dialog');
  await expect(dialog).toBeVisible();
  if (hex === null) {
    await dialog.getByRole('button', { name: 'Cancel' }).click();
  } else {
    await dialog.locator('input[name="hex"]').fill(hex);
    await dialog.locator('button[name="ok"]').click();
  }
  await expect(dialog).toHaveCount(0);
}

module.exports = {
  answerColor, cellPoint, chooseMenu, differences, drag, expectFieldToBe, fieldCanvas,
  menuItem, menuPopup, openVelnor, programState, referencePicture, settle,
};
