const { test, expect } = require('@playwright/test');
const { drag, expectFieldToBe, openVelnor } = require('./support');

// A screen of two device pixels per CSS pixel: the field is laid out and
// drawn per device pixel, as the desktop programs draw per screen pixel.
test.use({ deviceScaleFactor: 2 });

test('the canvas has one pixel per device pixel, and mouse positions map to the same cells', async ({ page }) => {
  await openVelnor(page);
  const sizes = await page.evaluate(() => {
    const canvas = document.getElementById('field-canvas');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
  });
  expect(sizes.width).toBe(Math.round(sizes.cssWidth * 2));
  expect(sizes.height).toBe(Math.round(sizes.cssHeight * 2));
  await drag(page, [-5, 2], [7, -3]);
  await expectFieldToBe(page, 'dda:-5,2,7,-3,0');
});
