const { test } = require('@playwright/test');
const { answerColor, cellPoint, chooseMenu, expectFieldToBe, openVelnor, settle } = require('./support');

test.use({ hasTouch: true });

// Real touch input, as the browser gets it from a touch screen.
async function touchscreen(page) {
  const session = await page.context().newCDPSession(page);
  const send = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(({ x, y }) => ({ x, y, id: 1 })),
  });
  return {
    start: (point) => send('touchStart', [point]),
    move: (point) => send('touchMove', [point]),
    end: () => send('touchEnd', []),
  };
}

test('a touch drag draws like a mouse drag', async ({ page }) => {
  await openVelnor(page);
  const touch = await touchscreen(page);
  const from = await cellPoint(page, -6, 3);
  const to = await cellPoint(page, 9, -4);
  await touch.start(from);
  await touch.move({ x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 });
  await touch.move(to);
  await touch.end();
  await settle(page);
  await expectFieldToBe(page, 'dda:-6,3,9,-4,0');
});

test('taps add polygon vertices and a long press closes the polygon where it is held', async ({ page }) => {
  await openVelnor(page);
  await chooseMenu(page, 'Quick draw', 'Filled polygon');
  await answerColor(page, '#FF0000');
  const touch = await touchscreen(page);
  for (const vertex of [[-10, -8], [12, -6], [8, 10]]) {
    const point = await cellPoint(page, ...vertex);
    await touch.start(point);
    await touch.end();
  }
  const closing = await cellPoint(page, -9, 7);
  await touch.start(closing);
  await page.waitForTimeout(900);  // held past the long press
  await touch.end();
  await settle(page);
  await expectFieldToBe(page, 'polygon:0x0000FF:-10,-8;12,-6;8,10;-9,7');
});
