// The browser version in Debian's headless Chromium: it answers the two start-up questions,
// reaches the main menu and starts an arcade drive at both sizes, with the canvas matching the
// headless backend's pictures of the same screens pixel for pixel, and options.cfg saved in one
// page load is read in the next.
//   node browser_test.cjs <build-web folder> <reference folder> [screenshot folder]
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, startBrowser} = require('./page_driver.cjs');

const [pageFolder, referenceFolder, shotFolder] = process.argv.slice(2).map((p) => p && path.resolve(p));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
function check(condition, text) {
  console.log((condition ? 'ok   ' : 'FAIL ') + text);
  if (!condition) failures.push(text);
}

// A PPM picture as {width, height, rgb}.
function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not a PPM: ' + file);
  return {width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length)};
}

const reference = {
  question: readPpm(path.join(referenceFolder, 'question.ppm')),
  menu: {320: [], 640: []},
};
for (const name of fs.readdirSync(referenceFolder)) {
  const found = name.match(/^menu_(320|640)_\d+\.ppm$/);
  if (found) reference.menu[found[1]].push(readPpm(path.join(referenceFolder, name)));
}

// The canvas's picture at its own size, as RGB bytes.
async function picture(page) {
  const shot = await page.evaluate(() => {
    const source = window.Module && Module.picture;
    if (!source || source.width === 0) return null;
    const data = source.getContext('2d').getImageData(0, 0, source.width, source.height).data;
    const rgb = new Uint8Array(source.width * source.height * 3);
    for (let i = 0, o = 0; i < data.length; i += 4) {
      rgb[o++] = data[i];
      rgb[o++] = data[i + 1];
      rgb[o++] = data[i + 2];
    }
    return {width: source.width, height: source.height, rgb: Array.from(rgb)};
  });
  if (shot) shot.rgb = Buffer.from(shot.rgb);
  return shot;
}

// The share of pixels that differ between two pictures of the same size.
function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++changed;
  }
  return changed / (a.rgb.length / 3);
}

const same = (a, b) => a && b && a.width === b.width && a.height === b.height && a.rgb.equals(b.rgb);
const oneOf = (shot, pictures) => pictures.some((p) => same(shot, p));

// Polls the canvas until it shows one of the pictures; the last picture seen, or null.
async function waitForPicture(page, pictures, seconds) {
  const end = Date.now() + seconds * 1000;
  let shot = null;
  while (Date.now() < end) {
    shot = await picture(page);
    if (oneOf(shot, pictures)) return shot;
    await pause(50);
  }
  return null;
}

// A key held long enough for the game's next look at the keyboard.
async function tap(page, code) {
  await page.keyboard.down(code);
  await pause(120);
  await page.keyboard.up(code);
  await pause(80);
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.setViewport({width: 960, height: 720});
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.picture, {timeout: 60000});
  return {page, loadMs: Date.now() - started};
}

// From a fresh page to the main menu at this size; true when the canvas matched on the way.
async function toTheMenu(page, width) {
  await tap(page, 'Digit1'); // the FM chip
  const question = await waitForPicture(page, [reference.question], 10);
  check(question !== null, `${width}: the screen-mode question matches the headless console`);
  await tap(page, width === 320 ? 'Digit1' : 'Digit2');
  const menu = await waitForPicture(page, reference.menu[width], 30);
  check(menu !== null, `${width}: the main menu matches a headless menu frame`);
  // Every picture of the menu at rest is one the headless backend showed too.
  let matched = 0;
  for (let i = 0; i < 8; ++i) {
    await pause(70);
    if (oneOf(await picture(page), reference.menu[width])) ++matched;
  }
  check(matched === 8, `${width}: ${matched} of 8 later menu pictures match headless frames`);
  return menu !== null;
}

async function screenshot(page, name) {
  if (!shotFolder) return;
  fs.mkdirSync(shotFolder, {recursive: true});
  await page.screenshot({path: path.join(shotFolder, name + '.png')});
}

async function main() {
  const {server, port} = await serve(pageFolder);
  const {browser, stop} = await startBrowser();
  const url = `http://127.0.0.1:${port}/index.html`;
  const figures = {};
  try {
    for (const width of [320, 640]) {
      const {page, loadMs} = await openGame(browser, url);
      figures['load ms ' + width] = loadMs;
      if (await toTheMenu(page, width)) {
        await screenshot(page, 'menu_' + width);
        // Arcade mode is the first line, and a two-minute drive the first line after it.
        await tap(page, 'Enter');
        await pause(4000); // the menu dissolves to black and the arcade page in
        await tap(page, 'Enter');
        await pause(5000);
        await tap(page, 'KeyS'); // the starter
        await pause(1500);
        await page.keyboard.down('ArrowUp'); // away from the garage
        await page.evaluate(() => Module._cabrolixFrameMilliseconds());
        const first = await picture(page);
        await pause(2000);
        const later = await picture(page);
        const peak = await page.evaluate(() => Module.audioPeak || 0);
        figures['audio peak ' + width] = +peak.toFixed(3);
        check(peak > 0.01, `${width}: the drive sounds (the mix reaches ${peak.toFixed(3)} of full scale)`);
        figures['frame ms ' + width] = +(await page.evaluate(() => Module._cabrolixFrameMilliseconds())).toFixed(2);
        await page.keyboard.up('ArrowUp');
        check(first && later && first.width === width && changedShare(first, later) > 0.05,
          `${width}: the arcade drive starts and the street moves`);
        await screenshot(page, 'drive_' + width);
      }
      await page.close();
    }

    // options.cfg: the gamma stepped on the options screen is saved and comes back next time.
    let {page} = await openGame(browser, url);
    await toTheMenu(page, 320);
    await tap(page, 'ArrowDown');
    await tap(page, 'ArrowDown');
    await tap(page, 'Enter'); // options
    await pause(4000);
    await screenshot(page, 'options');
    await tap(page, 'Enter'); // gamma, one step
    await pause(500);
    await screenshot(page, 'options_gamma');
    const saved = page.evaluate(() => new Promise((resolve) => document.addEventListener('cabrolix-saved', resolve)));
    await tap(page, 'Escape');
    await Promise.race([saved, pause(10000)]);
    const readOptions = () => page.evaluate(() => {
      try {
        return Array.from(Module.FS.readFile('/cabrolix/run/options.cfg'));
      } catch (error) {
        return null;
      }
    });
    const written = await readOptions();
    check(written !== null, 'options.cfg is written in the first page load');
    await page.close();
    ({page} = await openGame(browser, url));
    const read = await readOptions();
    check(written !== null && JSON.stringify(read) === JSON.stringify(written),
      'the next page load finds the same options.cfg in the browser\'s storage');
    await tap(page, 'Digit1');
    await pause(500);
    await tap(page, 'Digit1');
    await pause(6000);
    const brighter = await picture(page);
    check(brighter && brighter.width === 320 && !oneOf(brighter, reference.menu[320]),
      'the next page load plays with the saved gamma (the menu is not the default one)');
    await page.close();
  } finally {
    await stop();
    server.close();
  }
  const bytes = ['index.html', 'cabrolix.js', 'cabrolix.wasm', 'cabrolix.data']
    .reduce((sum, name) => sum + fs.statSync(path.join(pageFolder, name)).size, 0);
  figures['page bytes'] = bytes;
  console.log('figures: ' + JSON.stringify(figures));
  if (failures.length) {
    console.log(failures.length + ' check(s) failed');
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
