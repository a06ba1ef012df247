// The browser version's figures, in Debian's Chromium (headless) with the
// site served from 127.0.0.1, each as a ratio against its budget and next
// to a baseline from the same run:
//   - time to the first painted field, against 1 s (baseline: the page's
//     own HTML parsed, DOMContentLoaded);
//   - one help-line frame (a mouse move with the button held, then the
//     paint it asks for) at N = 61 and at the largest N the window takes,
//     against a 60 Hz frame (baseline: a paint with nothing moved).
//   node bench/web/page_bench.js [repetitions]
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const testsDir = path.join(root, 'tests/frontends/web');
const { chromium } = require(require.resolve('@playwright/test', { paths: [testsDir] }));
const { startStaticServer } = require(path.join(testsDir, 'static_server.js'));

const kFrameMs = 1000 / 60;
const kFirstPaintBudgetMs = 1000;
const kMoves = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function openPage(browser, url) {
  const page = await browser.newPage({ viewport: { width: 742, height: 480 }, deviceScaleFactor: 1 });
  await page.goto(url);
  await page.waitForFunction(() => window.velnor?.ready === true);
  return page;
}

async function firstPaint(browser, url) {
  const page = await openPage(browser, url);
  const times = await page.evaluate(() => ({
    field: performance.getEntriesByName('velnor-first-field')[0].startTime,
    html: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
  }));
  await page.close();
  return times;
}

// Per-frame work of a help line following the mouse: the move goes to the
// program, the paint redraws what changed, and a one-pixel read-back makes
// the canvas really draw (which errs on the slow side). The baseline is the
// same frame with nothing moved. The timer's resolution is coarse, so each
// figure is a batch of frames divided by their number.
async function helpLineFrame(page) {
  return page.evaluate(async (moves) => {
    const { program, view } = window.velnor;
    const overlay = document.getElementById('overlay-canvas').getContext('2d');
    const { cellSize, size } = program.state();
    const extent = cellSize * (size + 2);
    await program.run('onPointerPress', program.PointerButton.kLeft, 25, 25);
    const batch = (move) => {
      const start = performance.now();
      for (let i = 0; i < moves; ++i) {
        if (move) program.onPointerMove(20 + ((i * 7) % extent), 20 + ((i * 13) % extent), true);
        view.paintNow();
        overlay.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - start) / moves;
    };
    const frame = [];
    const idle = [];
    for (let round = 0; round < 5; ++round) {
      frame.push(batch(true));
      idle.push(batch(false));
    }
    return { frame, idle };
  }, kMoves);
}

// The largest size Setup takes in this window, as its refusal says, then set.
async function setLargestSize(page) {
  const setup = async (text) => {
    await page.evaluate(() => { window.velnor.program.run('onCommand', 131); });
    const field = page.locator('#dialog-130 [data-control="1001"]');
    await field.fill(text);
    await page.locator('#dialog-130').getByRole('button', { name: 'OK' }).click();
  };
  await setup('99999');
  const message = await page.locator('dialog.message-box .message').textContent();
  await page.locator('dialog.message-box').getByRole('button', { name: 'OK' }).click();
  await page.locator('#dialog-130').getByRole('button', { name: 'Cancel' }).click();
  const largest = Number(/largest grid size that fits is (\d+)/.exec(message)[1]);
  await setup(String(largest));
  await page.waitForFunction((n) => window.velnor.program.state().size === n && !window.velnor.program.busy, largest);
  return largest;
}

function row(figure, value, baselineName, baseline, budgetName, budget) {
  return [figure, `${value.toFixed(3)} ms`, baselineName, `${baseline.toFixed(3)} ms`,
    (value / budget).toFixed(3), budgetName, value / budget <= (budgetName === '1 s' ? 1 : 0.25) ? 'ok' : 'MISSED'];
}

async function main() {
  const repetitions = Number(process.argv[2] ?? 5);
  const site = path.resolve(process.env.VELNOR_SITE_DIR ?? path.join(root, 'build/web/site'));
  const server = await startStaticServer(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.VELNOR_CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'],
  });
  const rows = [];
  try {
    const loads = [];
    for (let i = 0; i < repetitions; ++i) loads.push(await firstPaint(browser, url));
    rows.push(row('first painted field', median(loads.map((l) => l.field)), 'page HTML parsed',
      median(loads.map((l) => l.html)), '1 s', kFirstPaintBudgetMs));

    const page = await openPage(browser, url);
    let result = await helpLineFrame(page);
    rows.push(row('help-line frame, N=61', median(result.frame), 'paint, nothing moved',
      median(result.idle), '60 Hz frame', kFrameMs));
    const largest = await setLargestSize(page);
    result = await helpLineFrame(page);
    rows.push(row(`help-line frame, N=${largest} (largest)`, median(result.frame),
      'paint, nothing moved', median(result.idle), '60 Hz frame', kFrameMs));
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
  const header = ['figure', 'median', 'baseline', 'its median', 'ratio', 'of', ''];
  const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
  for (const r of [header, ...rows]) console.log(r.map((c, i) => c.padEnd(widths[i])).join('  ').trimEnd());
  if (rows.some((r) => r[6] === 'MISSED')) process.exitCode = 1;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
