// What the browser shows of files opened from disk, without a server: the
// user's guide as the Windows program installs it (one HTML page beside
// velnor.exe), and the page itself, which must be served.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const root = path.join(__dirname, '../../..');
const site = path.resolve(process.env.VELNOR_SITE_DIR ?? path.join(root, 'build/web/site'));

test('the guide written into one HTML page shows from a file, pictures and UTF-8 text included', async ({ page }) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velnor-guide-'));
  try {
    const output = path.join(folder, 'docs', 'guide.html');
    execFileSync('cmake', [`-DGUIDE=${path.join(root, 'docs/guide.md')}`,
      `-DPAGE=${path.join(root, 'frontends/web/site/guide.html')}`,
      `-DSCRIPT=${path.join(root, 'frontends/web/site/guide.js')}`, `-DOUTPUT=${output}`,
      '-P', path.join(root, 'cmake/guide_html.cmake')]);
    fs.cpSync(path.join(root, 'docs/images'), path.join(folder, 'docs', 'images'), { recursive: true });
    await page.goto(pathToFileURL(output).href);
    await expect(page.locator('h1')).toHaveText("Velnor user's guide");
    await expect(page.locator('h2#starting-velnor')).toBeVisible();
    // Where Notepad showed "750 Ã— 500".
    await expect(page.locator('#guide')).toContainText('The window opens at 750 × 500 pixels');
    const picture = page.locator('img[alt="The empty field with three painted cells"]');
    await expect(picture).toBeVisible();
    expect(await picture.evaluate((img) => img.naturalWidth)).toBeGreaterThan(0);
    // The guide's own links lead to its headings.
    await page.locator('a[href="#the-field"]').first().click();
    await expect(page.locator('h2#the-field')).toBeInViewport();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the page opened from a file says to serve its folder, with the command', async ({ page }) => {
  await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
  const message = page.locator('#served-only');
  await expect(message).toBeVisible();
  await expect(message.locator('h1')).toHaveText('Velnor must be served, not opened as a file');
  await expect(message.locator('pre')).toHaveText(`python3 -m http.server 8080 --directory "${site}"`);
});
