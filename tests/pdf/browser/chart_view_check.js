// Opens a chart's HTML view in the installed Chromium (headless, over the
// DevTools protocol) and does what a user does: looks at it, finds a name,
// follows a person, fits the chart. Prints what it saw as "key value"
// lines for the test to judge, and leaves two screenshots in the folder.
//   node chart_view_check.js CHART.HTML OUT_FOLDER QUERY
// With --time it prints only the timings, for the benchmark.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
        // not in this folder
      }
    }
  }
  return null;
}

function say(key, value) { process.stdout.write(key + ' ' + String(value).replace(/\n/g, ' | ') + '\n'); }

async function main() {
  const args = process.argv.slice(2);
  const timing = args[0] === '--time';
  if (timing) args.shift();
  const [file, out, query] = args;
  const chromium = findChromium();
  if (!chromium) throw new Error('no chromium on PATH (tools/deps.sh installs it)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wallchart-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--window-size=1280,800'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: false, ignoreDefaultArgs: true, args: flags, pipe: true,
    defaultViewport: {width: 1280, height: 800}
  });
  try {
    const page = await browser.newPage();
    const url = 'file://' + path.resolve(file);
    const requests = [];
    const errors = [];
    page.on('request', (r) => { if (r.url() !== url) requests.push(r.url()); });
    page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url, {waitUntil: 'load'});

    if (timing) {
      const paint = await page.evaluate(() => {
        const fcp = performance.getEntriesByType('paint').filter((e) => e.name === 'first-contentful-paint')[0];
        return fcp ? fcp.startTime : -1;
      });
      say('first_paint_ms', paint.toFixed(1));
      // A search key: the input handler's work, and the frame after it.
      const times = await page.evaluate(async (q) => {
        const find = document.getElementById('find');
        const result = [];
        for (let i = 1; i <= q.length; i++) {
          const t0 = performance.now();
          find.value = q.slice(0, i);
          find.dispatchEvent(new Event('input'));
          const t1 = performance.now();
          await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
          result.push([t1 - t0, performance.now() - t0]);
        }
        return result;
      }, query);
      times.forEach((t, i) => say('key_' + (i + 1) + '_ms', t[0].toFixed(1) + ' handler, ' + t[1].toFixed(1) + ' to frame'));
      return;
    }

    say('cells', await page.$$eval('.cell', (c) => c.length));
    say('repeat_cells', await page.$$eval('.cell.repeat', (c) => c.length));
    say('cells_without_numbers', await page.$$eval('.cell', (c) => c.filter((g) =>
      !(g.dataset.record >= 0 && g.dataset.ahnen > 0 && g.dataset.strip > 0 && g.dataset.page > 0)).length));

    // The whole chart after 0.
    await page.click('#chart', {offset: {x: 5, y: 5}});
    await page.keyboard.press('0');
    const fit = await page.evaluate(() => {
      const paper = document.querySelector('.sheets').getBoundingClientRect();
      const view = document.getElementById('chart').getBoundingClientRect();
      const inside = paper.left >= view.left - 1 && paper.right <= view.right + 1 && paper.top >= view.top - 1 &&
          paper.bottom <= view.bottom + 1 && view.right <= innerWidth + 1 && view.bottom <= innerHeight + 1;
      // Fitted: the chart fills the view in one direction.
      const fills = paper.height > 0.95 * view.height || paper.width > 0.95 * view.width;
      return {inside, fills};
    });
    say('fits', fit.inside && fit.fills ? 1 : 0);
    await page.screenshot({path: path.join(out, 'whole.png')});

    // The wheel zooms in at the pointer, a drag moves the chart and selects nothing.
    const transform = () => page.$eval('#chart', (e) => e.style.transform);
    const scaleOf = (t) => +/scale\(([^)]+)\)/.exec(t)[1];
    const fitted = await transform();
    await page.mouse.move(800, 400);
    await page.mouse.wheel({deltaY: -400});
    const zoomed = await transform();
    say('wheel_zooms_in', scaleOf(zoomed) > 1.5 * scaleOf(fitted) ? 1 : 0);
    await page.mouse.down();
    await page.mouse.move(700, 300, {steps: 5});
    await page.mouse.up();
    const moved = await transform();
    say('drag_moves', moved !== zoomed && scaleOf(moved) === scaleOf(zoomed) ? 1 : 0);
    say('selected_after_drag', await page.$$eval('.cell.selected', (c) => c.length));
    await page.keyboard.press('0');

    // Find: type the query, count the highlighted cells, step to the first.
    await page.click('#find');
    await page.keyboard.type(query);
    say('hits', await page.$$eval('.cell.hit', (c) => c.length));
    say('found_typed', await page.$eval('#found', (e) => e.textContent));
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    say('found', await page.$eval('#found', (e) => e.textContent));
    await page.keyboard.down('Shift');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Shift');
    say('found_back', await page.$eval('#found', (e) => e.textContent));
    say('current_name', await page.$eval('.cell.current text', (e) => e.textContent));

    // Follow: click a cell of a person who appears more than once (else the
    // current hit), after bringing it to the middle of the view.
    const target = await page.evaluate(() => {
      const g = document.querySelector('.cell.current') || document.querySelector('.cell.repeat');
      return g ? g.dataset.ahnen : null;
    });
    await page.evaluate((ahnen) => {
      const find = document.getElementById('find');
      find.blur();
      const g = document.querySelector('.cell[data-ahnen="' + ahnen + '"]');
      const r = g.getBoundingClientRect();
      window.__target = {x: r.left + r.width / 2, y: r.top + r.height / 2, visible: r.width > 0};
    }, target);
    const spot = await page.evaluate(() => window.__target);
    await page.mouse.click(spot.x, spot.y);
    const chosen = await page.evaluate((ahnen) => {
      const g = document.querySelector('.cell[data-ahnen="' + ahnen + '"]');
      return {record: g.dataset.record, same: document.querySelectorAll('.cell[data-record="' + g.dataset.record + '"]').length};
    }, target);
    say('clicked_record', chosen.record);
    say('cells_of_record', chosen.same);
    say('selected', await page.$$eval('.cell.selected', (c) => c.length));
    say('selected_other_record', await page.$$eval('.cell.selected', (c, r) => c.filter((g) => g.dataset.record !== r).length, chosen.record));
    say('trail', await page.$$eval('.cell.trail', (c) => c.map((g) => +g.dataset.ahnen).sort((a, b) => a - b).join(',')));
    say('trail_path', (await page.$eval('#trail', (e) => e.getAttribute('d'))).length > 0 ? 1 : 0);
    say('info', await page.$eval('#info', (e) => (e.hidden ? '(hidden) ' : '') + e.textContent));
    for (let i = 0; i < 3; i++) await page.keyboard.press('+');
    await page.screenshot({path: path.join(out, 'cell.png')});
    await page.keyboard.press('Escape');
    say('selected_after_esc', await page.$$eval('.cell.selected', (c) => c.length));
    say('hits_after_esc', await page.$$eval('.cell.hit', (c) => c.length));
    say('info_after_esc', await page.$eval('#info', (e) => (e.hidden ? 'hidden' : 'shown')));

    // Editing the query: a letter off brings back the cells the letter kept
    // out, and typing it again takes them away.
    const hitList = () => page.$$eval('.cell.hit', (c) => c.map((g) => +g.dataset.ahnen).sort((a, b) => a - b).join(','));
    await page.click('#find');
    await page.keyboard.type(query);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Backspace');
    say('hits_shorter', await hitList());
    say('current_after_edit', await page.$$eval('.cell.current', (c) => c.length));
    await page.keyboard.type(query.slice(-1));
    say('hits_retyped', await hitList());

    // Two fingers spread apart on a touch screen zoom in.
    const touch = await browser.newPage();
    await touch.setViewport({width: 1280, height: 800, hasTouch: true});
    touch.on('pageerror', (e) => errors.push(String(e)));
    await touch.goto(url, {waitUntil: 'load'});
    const before = await touch.$eval('#chart', (e) => e.style.transform);
    const first = await touch.touchscreen.touchStart(700, 400);
    const second = await touch.touchscreen.touchStart(760, 400);
    await second.move(900, 400);
    await second.move(1000, 400);
    await first.end();
    await second.end();
    const after = await touch.$eval('#chart', (e) => e.style.transform);
    say('pinch_zooms_in', scaleOf(after) > 3 * scaleOf(before) ? 1 : 0);

    // With the script off the chart is still drawn, every cell in place.
    const plain = await browser.newPage();
    await plain.setJavaScriptEnabled(false);
    plain.on('request', (r) => { if (r.url() !== url) requests.push(r.url()); });
    await plain.goto(url, {waitUntil: 'load'});
    say('noscript_cells_shown', await plain.$$eval('.cell', (c) => c.filter((g) => {
      const r = g.getBoundingClientRect();
      return r.width > 0 && r.height > 0;
    }).length));
    await plain.screenshot({path: path.join(out, 'noscript.png')});

    say('requests', requests.length + (requests.length ? ' ' + requests.join(' ') : ''));
    say('errors', errors.length + (errors.length ? ' ' + errors.join(' | ') : ''));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().then(() => process.exit(0), (e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
