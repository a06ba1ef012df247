const { test, expect } = require('@playwright/test');
const { answerColor, cellPoint, chooseMenu, drag, fieldCanvas, openVelnor, settle } = require('./support');

test.beforeEach(async ({ page }) => {
  await openVelnor(page);
});

const writesOf = (page) => page.evaluate(() => window.velnor.program.writes(0, 1000));

async function replayTo(page, position) {
  await page.keyboard.press('Control+R');
  await page.keyboard.press('Home');
  for (let i = 0; i < position; ++i) await page.keyboard.press('ArrowRight');
  await settle(page);
}

test('the Algorithm panel and the algorithm\'s columns follow the replay step by step', async ({ page }) => {
  await drag(page, [-4, -1], [6, 3]);
  const writes = await writesOf(page);
  const panel = page.locator('#algorithm-panel');
  await page.keyboard.press('F8');
  await expect(panel).toBeVisible();
  await expect(panel.locator('.algorithm-title')).toHaveText('DDA line');
  // Outside a replay, with no write chosen, the panel says what to do.
  await expect(panel.locator('.algorithm-notice')).not.toBeEmpty();
  await expect(panel.locator('.algorithm-write')).toBeHidden();

  await replayTo(page, 3);
  for (const position of [3, 4]) {
    const { number, x, y } = writes[position - 1];
    await expect(panel.locator('.algorithm-write'))
      .toHaveText(`Write ${number} of ${writes.length} at (${x}, ${y})`);
    const texts = await page.evaluate(() => window.velnor.program.algorithm());
    await expect(panel.locator('.algorithm-decision')).toHaveText(texts.decision);
    expect(texts.decision).not.toBe('');
    // Exactly the steps the controller lights, in its order.
    expect(texts.lit.length).toBeGreaterThan(0);
    await expect(panel.locator('li')).toHaveText(texts.steps);
    const lit = await panel.locator('li').evaluateAll((items) =>
      items.flatMap((item, index) => (item.classList.contains('lit') ? [index] : [])));
    expect(lit).toEqual(texts.lit);
    await page.keyboard.press('ArrowRight');
    await settle(page);
  }

  // The Writes table carries the algorithm's columns and each write's values.
  const { columns } = await page.evaluate(() => window.velnor.program.panel());
  await expect(page.locator('#writes-panel th.value')).toHaveText(columns);
  const row = page.locator('#writes-panel tr[data-number="3"] td.value');
  await expect(row).toHaveText(writes[2].values);
  expect(writes[2].values.some((value) => value !== '')).toBe(true);

  // Its close button hides it and the View item follows.
  await panel.getByRole('button', { name: 'Close the Algorithm panel' }).click();
  await expect(panel).toBeHidden();
  expect(await page.evaluate(() => window.velnor.program.algorithm().shown)).toBe(false);
});

test('a polygon fill\'s replay draws its span and active edges over the field', async ({ page }) => {
  await chooseMenu(page, 'Quick draw', 'Filled polygon');
  await answerColor(page, '#FF0000');
  for (const vertex of [[-8, -6], [8, -6], [6, 7]]) {
    const point = await cellPoint(page, ...vertex);
    await page.mouse.click(point.x, point.y);
  }
  const closing = await cellPoint(page, -6, 6);
  await page.mouse.click(closing.x, closing.y, { button: 'right' });
  await page.waitForFunction(() => window.velnor.program.busy);
  await page.keyboard.press('Escape');  // the rest of the spans without pauses
  await settle(page);
  const writes = await writesOf(page);
  const position = Math.floor(writes.length / 2);
  await replayTo(page, position);
  const overlays = await page.evaluate(() => window.velnor.program.overlays());
  const spans = overlays.filter((o) => o.kind === 'span');
  const edges = overlays.filter((o) => o.kind === 'activeEdge');
  expect(spans).toHaveLength(1);
  expect(edges.length).toBeGreaterThanOrEqual(2);
  // Under the outlines: the structures come first in paint order.
  expect(overlays.findIndex((o) => o.kind === 'currentWrite')).toBe(overlays.length - 1);
  // The span holds the cell of the write the replay stands at.
  const current = overlays.find((o) => o.kind === 'currentWrite');
  const [span] = spans;
  expect(current.left).toBeGreaterThanOrEqual(span.left);
  expect(current.right).toBeLessThanOrEqual(span.right);
  expect([current.top, current.bottom]).toEqual([span.top, span.bottom]);

  const canvas = await fieldCanvas(page);
  const rgb = (x, y) => canvas.data.readUInt32BE((y * canvas.width + x) * 4) >>> 8;
  // The span's outline lies just outside its cells, in its colour, in its
  // middle third: the edges' halos and the current write's outline, drawn
  // later, may cover its ends.
  const spanColor = parseInt(span.color.slice(1), 16);
  const third = Math.floor((span.right - span.left) / 3);
  let outlined = 0;
  let along = 0;
  for (let x = span.left + third; x < span.right - third; ++x) {
    if (x >= current.left - 2 && x < current.right + 2) continue;
    ++along;
    if (rgb(x, span.top - 2) === spanColor && rgb(x, span.bottom + 1) === spanColor) ++outlined;
  }
  expect(along).toBeGreaterThan(0);
  expect(outlined).toBe(along);
  // Each active edge is inked half way up its length.
  for (const edge of edges) {
    const [{ x: x0, y: y0 }, { x: x1, y: y1 }] = edge.points;
    const colour = rgb(Math.round((x0 + x1) / 2), Math.round((y0 + y1) / 2));
    expect(colour.toString(16), `edge from ${x0}, ${y0}`).toBe(parseInt(edge.color.slice(1), 16).toString(16));
  }
  // Outside a replay the structures are gone.
  await page.keyboard.press('Escape');
  await settle(page);
  const after = await page.evaluate(() => window.velnor.program.overlays());
  expect(after.filter((o) => o.kind === 'span' || o.kind === 'activeEdge')).toEqual([]);
});

test('Predict mode judges each click on the field, moves the replay on and keeps the score', async ({ page }) => {
  await drag(page, [-4, -1], [6, 3]);
  const writes = await writesOf(page);
  const panel = page.locator('#algorithm-panel');
  await page.keyboard.press('Control+P');
  await settle(page);
  // Predict mode starts a replay from its start and opens the panel.
  await expect(panel).toBeVisible();
  await expect(panel.locator('.predict-text')).toHaveText('Click the cell you expect write 1 to paint.');
  await expect(panel.locator('.predict-score')).toBeHidden();
  await expect(page.locator('#field-canvas')).toHaveClass(/predicting/);

  // Right: the first write's own cell.
  const { x: x1, y: y1 } = writes[0];
  let point = await cellPoint(page, x1, y1);
  await page.mouse.click(point.x, point.y);
  await settle(page);
  await expect(panel.locator('.predict-text')).toContainText(`Right: write 1 painted (${x1}, ${y1}).`);
  await expect(panel.locator('.predict-text')).toContainText('Why: ');
  await expect(panel.locator('.predict-text')).toContainText('Click the cell you expect write 2 to paint.');
  await expect(panel.locator('.predict-score')).toHaveText('Score: 1 of 1 right');
  const positionText = () => page.evaluate(() => window.velnor.program.panel().positionText);
  expect(await positionText()).toBe(`1 / ${writes.length}`);

  // Wrong: a cell far from the line.
  const { x: x2, y: y2 } = writes[1];
  point = await cellPoint(page, -20, 20);
  await page.mouse.click(point.x, point.y);
  await settle(page);
  await expect(panel.locator('.predict-text'))
    .toContainText(`Wrong: you chose (-20, 20); write 2 painted (${x2}, ${y2}).`);
  await expect(panel.locator('.predict-score')).toHaveText('Score: 1 of 2 right');
  expect(await positionText()).toBe(`2 / ${writes.length}`);

  // The table gives no answer away: the writes not yet shown are kept back
  // from the page altogether, their rows all question marks.
  await page.keyboard.press('F9');
  await expect(page.locator('#writes-panel')).toBeVisible();
  const unshown = await writesOf(page);
  expect(unshown.slice(0, 2)).toEqual(writes.slice(0, 2));
  expect(unshown.slice(2)).toEqual(writes.slice(2).map(({ number }) =>
    ({ number, withheld: true, x: 0, y: 0, color: '', inside: false, values: [] })));
  await expect(page.locator('#writes-panel tr[data-number="3"] td').nth(1)).toHaveText('?');
  await expect(page.locator('#writes-panel tr[data-number="2"] td').nth(1)).toHaveText(String(x2));

  // Ending the replay ends Predict mode; the clicks were answers, not
  // drawings: the record is the line's.
  await page.keyboard.press('Escape');
  await settle(page);
  expect(await page.evaluate(() => {
    const { program } = window.velnor;
    return program.pointerMode() === program.PointerMode.kPredict;
  })).toBe(false);
  await expect(page.locator('#field-canvas')).not.toHaveClass(/predicting/);
  expect(await writesOf(page)).toEqual(writes);
});
