// What the browser test's scenarios share: the checks' record, the canvas's picture, the
// reference pictures, keys and waits.
'use strict';
const fs = require('fs');
const path = require('path');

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

// The headless backend's pictures: the screen-mode question and the menu's frames at both sizes.
function readReference(folder) {
  const reference = {question: readPpm(path.join(folder, 'question.ppm')), menu: {320: [], 640: []}};
  for (const name of fs.readdirSync(folder)) {
    const found = name.match(/^menu_(320|640)_\d+\.ppm$/);
    if (found) reference.menu[found[1]].push(readPpm(path.join(folder, name)));
  }
  return reference;
}

// The canvas's picture at its own size, as RGB bytes.
async function picture(page) {
  const shot = await quietly(page, () => {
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
  while (Date.now() < end) {
    const shot = await picture(page);
    if (oneOf(shot, pictures)) return shot;
    await pause(50);
  }
  return null;
}

// Runs fn(argument) in the page as a script of its own would, without the user activation that
// the DevTools client's evaluate lends (which would let the page start its sound by itself).
async function quietly(page, fn, argument) {
  if (!page.quietSession) page.quietSession = await page.createCDPSession();
  const {result, exceptionDetails} = await page.quietSession.send('Runtime.evaluate',
    {expression: `(${fn})(${JSON.stringify(argument)})`, returnByValue: true, awaitPromise: true});
  if (exceptionDetails) throw new Error(exceptionDetails.text);
  return result.value;
}

// How many entries the browser's storage holds behind the program's stored folder (run in the
// page with quietly).
const storedEntryCount = async () => {
  const databases = indexedDB.databases ? (await indexedDB.databases()).map((entry) => entry.name) : [];
  let kept = 0;
  for (const name of databases) {
    const database = await new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    for (const store of Array.from(database.objectStoreNames)) {
      kept += await new Promise((resolve) => {
        const request = database.transaction(store).objectStore(store).count();
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(0);
      });
    }
    database.close();
  }
  return kept;
};

// Polls a function in the page until it returns something true; that value, or null.
async function waitInPage(page, test, seconds, argument) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await quietly(page, test, argument).catch(() => null);
    if (value) return value;
    await pause(100);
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

// Whether the cab has left the garage's cells (the garage stands around 224, 224, 34 x 32 cells).
function outOfTheGarage(position) {
  return !!position && (position.x < 207 || position.x > 240 || position.y < 208 || position.y > 239);
}

// A new page of the game; before it loads, prepare(page) may set it up (a viewport, a network).
async function openGame(browser, url, prepare) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.setViewport({width: 960, height: 720});
  if (prepare) await prepare(page);
  const started = Date.now();
  await page.goto(url);
  if (!(await waitInPage(page, () => !!(window.Module && Module.picture), 60))) throw new Error('no picture: ' + url);
  return {page, loadMs: Date.now() - started};
}

// From a fresh page to the main menu at this size; true when the canvas matched on the way.
async function toTheMenu(page, width, reference) {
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

function screenshotTo(folder) {
  return async (page, name) => {
    if (!folder) return;
    fs.mkdirSync(folder, {recursive: true});
    await page.screenshot({path: path.join(folder, name + '.png')});
  };
}

module.exports = {pause, check, failures, readReference, picture, changedShare, same, oneOf, waitForPicture,
  quietly, storedEntryCount, waitInPage, tap, outOfTheGarage, screenshotTo, openGame, toTheMenu};
