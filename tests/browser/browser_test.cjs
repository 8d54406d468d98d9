// The browser version in Debian's headless Chromium: it answers the two start-up questions,
// reaches the main menu and starts an arcade drive at both sizes, with the canvas matching the
// headless backend's pictures of the same screens pixel for pixel, and options.cfg saved in one
// page load is read in the next. Then, in a browser that holds sound until a gesture: a first
// visit over a slow line, the installability, an offline second visit (visits.cjs), and drives
// by touch at phone size in both orientations and by a scripted gamepad (touch_and_pad.cjs);
// demos played, timed and recorded through the page (demos.cjs); and the saves exported and
// imported again, and a damaged saves file refused (saves.cjs).
//   node browser_test.cjs <build-web folder> <reference folder> [screenshot folder]
// CABROLIX_DESKTOP_PROGRAM names the desktop program that times a demo recorded in the page.
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, startBrowser} = require('./page_driver.cjs');

const {pause, check, failures, readReference, picture, changedShare, oneOf, tap, screenshotTo, openGame, toTheMenu} =
  require('./page_tools.cjs');
const {firstAndOfflineVisits} = require('./visits.cjs');
const {touchAndPadDrives} = require('./touch_and_pad.cjs');
const {demoRuns} = require('./demos.cjs');
const {savesRoundTrip} = require('./saves.cjs');

const [pageFolder, referenceFolder, shotFolder] = process.argv.slice(2).map((p) => p && path.resolve(p));
const reference = readReference(referenceFolder);
const screenshot = screenshotTo(shotFolder);
const desktopProgram = process.env.CABROLIX_DESKTOP_PROGRAM || '';

async function main() {
  const {server, port} = await serve(pageFolder);
  const {browser, stop} = await startBrowser();
  const url = `http://127.0.0.1:${port}/index.html`;
  const figures = {};
  try {
    for (const width of [320, 640]) {
      const {page, loadMs} = await openGame(browser, url);
      figures['load ms ' + width] = loadMs;
      if (await toTheMenu(page, width, reference)) {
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
    await toTheMenu(page, 320, reference);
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
  const bytes = ['index.html', 'controls.js', 'demos.js', 'saves.js', 'cabrolix.js', 'cabrolix.wasm', 'cabrolix.data']
    .reduce((sum, name) => sum + fs.statSync(path.join(pageFolder, name)).size, 0);
  figures['page bytes'] = bytes;
  Object.assign(figures, await firstAndOfflineVisits({pageFolder, reference, screenshot}));
  Object.assign(figures, await touchAndPadDrives({pageFolder, reference, screenshot}));
  Object.assign(figures, await demoRuns({pageFolder, reference, screenshot, desktopProgram}));
  Object.assign(figures, await savesRoundTrip({pageFolder, reference, screenshot}));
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
