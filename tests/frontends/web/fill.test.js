const { test, expect } = require('@playwright/test');
const { answerColor, cellPoint, chooseMenu, expectFieldToBe, openVelnor, programState, settle } = require('./support');

// A polygon over most of the field: about fifty spans, each after its pause.
const kVertices = [[-28, -26], [27, -25], [25, 27]];
const kClosing = [-26, 26];
const kPolygon = `polygon:0x0000FF:${[...kVertices, kClosing].map((v) => v.join(',')).join(';')}`;

async function startFill(page) {
  await chooseMenu(page, 'Quick draw', 'Filled polygon');
  await answerColor(page, '#FF0000');
  for (const vertex of kVertices) {
    const point = await cellPoint(page, ...vertex);
    await page.mouse.click(point.x, point.y);
  }
  const closing = await cellPoint(page, ...kClosing);
  await page.mouse.move(closing.x, closing.y);
  await settle(page);
  // Counts animation frames, and how much of the field is red after each
  // paint of the field area.
  await page.evaluate(() => {
    window.fillWatch = { frames: 0, redSamples: [] };
    const canvas = document.getElementById('field-canvas');
    const context = canvas.getContext('2d');
    window.velnor.view.onPainted = () => {
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let red = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] === 255 && data[i + 1] === 0) ++red;
      window.fillWatch.redSamples.push(red);
    };
    const tick = () => {
      window.fillWatch.frames += 1;
      if (window.velnor.program.busy || window.fillWatch.frames < 3) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.mouse.click(closing.x, closing.y, { button: 'right' });
}

test('the fill grows span by span while the page keeps answering', async ({ page }) => {
  await openVelnor(page);
  await startFill(page);
  await page.waitForFunction(() => window.velnor.program.busy);
  // The page answers while the fill runs: timers fire and menus open.
  const timerDelay = await page.evaluate(() => new Promise((resolve) => {
    const asked = performance.now();
    setTimeout(() => resolve(performance.now() - asked), 0);
  }));
  expect(timerDelay).toBeLessThan(100);
  await page.locator('.menu-title', { hasText: /^Help$/ }).click();
  await expect(page.locator('.menu-popup:visible')).toHaveCount(1);
  await page.keyboard.press('Escape');
  expect(await page.evaluate(() => window.velnor.program.busy)).toBe(true);
  await page.waitForFunction(() => !window.velnor.program.busy, null, { timeout: 20_000 });
  const { frames, redSamples } = await page.evaluate(() => window.fillWatch);
  // Many frames, each showing more of the fill than the one before or as much.
  expect(frames).toBeGreaterThan(10);
  const distinct = new Set(redSamples).size;
  expect(distinct).toBeGreaterThan(10);
  expect(redSamples).toEqual([...redSamples].sort((a, b) => a - b));
  await expectFieldToBe(page, kPolygon);
});

test('Esc finishes the remaining spans at once, with the same cells', async ({ page }) => {
  await openVelnor(page);
  await startFill(page);
  await page.waitForFunction(() => window.fillWatch.redSamples.some((red) => red > 0));
  const escAt = await page.evaluate(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    return window.fillWatch.redSamples.length;
  });
  await page.waitForFunction(() => !window.velnor.program.busy);
  await settle(page);
  const { redSamples } = await page.evaluate(() => window.fillWatch);
  const finalRed = redSamples[redSamples.length - 1];
  // Stopped early on; after Esc a paint shows at most the spans filled by
  // then and the finished fill: the remaining spans came without pauses.
  expect(redSamples[escAt - 1]).toBeLessThan(finalRed / 2);
  const partialAfterEsc = new Set(redSamples.slice(escAt).filter((red) => red !== finalRed));
  expect(partialAfterEsc.size).toBeLessThanOrEqual(1);
  await expectFieldToBe(page, kPolygon);
});

test('a command chosen during the fill waits for it, then runs', async ({ page }) => {
  await openVelnor(page);
  await startFill(page);
  await page.waitForFunction(() => window.velnor.program.busy);
  await chooseMenu(page, 'Quick draw', 'BRE Line');
  // Not yet: the tool's colour dialog would cover the fill still growing.
  expect(await page.evaluate(() => window.velnor.program.busy)).toBe(true);
  await expect(page.locator('#color-dialog')).toHaveCount(0);
  await page.waitForFunction(() => !window.velnor.program.busy || document.querySelector('#color-dialog'),
    null, { timeout: 20_000 });
  await expect(page.locator('#color-dialog')).toBeVisible();
  await page.keyboard.press('Enter');
  await expect(page.locator('#color-dialog')).toHaveCount(0);
  expect((await programState(page)).currentTool).toBe(137);
  await expectFieldToBe(page, kPolygon);
});
