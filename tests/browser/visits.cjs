// A player's first visit over a slow line and a second one without the network, in a browser
// that holds sound until a gesture, from Python's plain static server: the first question's
// picture comes quickly and small, the music follows track by track, the page passes the
// browser's installability check, the service worker brings the game and the tracks heard before
// back offline, and a new build takes the place of the old one as a whole.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serveStatic, startBrowser} = require('./page_driver.cjs');
const {pause, check, picture, same, waitForPicture, quietly, waitInPage, tap, openGame} = require('./page_tools.cjs');

// The line of the first visit: 10 Mbit/s down, 40 ms latency.
const slowLine = {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8};

const titleStarted = () => window.Module && Module.music && Module.music.track === 'track02.ogg' && Module.music;

// What the page fetched (name and bytes on the wire) until a time on the page's clock.
const fetchedUntil = (limit) => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
  .filter((entry) => entry.responseEnd <= limit)
  .map((entry) => ({name: new URL(entry.name).pathname, bytes: entry.transferSize}));

// Whether this build's worker controls the page and its cache holds the page and these tracks.
const keeps = async (tracks) => {
  if (!navigator.serviceWorker.controller) return false;
  for (const name of await caches.keys()) {
    const urls = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname);
    const has = (file) => urls.some((url) => url.endsWith('/' + file));
    if (['index.html', 'cabrolix.wasm', 'cabrolix.data'].concat(tracks).every(has)) return urls.length;
  }
  return false;
};

async function firstAndOfflineVisits({pageFolder, reference, screenshot}) {
  const figures = {};
  let {port, stop: stopServer} = await serveStatic(pageFolder);
  const {browser, stop} = await startBrowser({autoplay: false});
  const url = `http://127.0.0.1:${port}/index.html`;
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'cabrolix-next-build-'));
  // The service worker's own fetches go over the same slow line while the first visit lasts.
  let slowWorkers = true;
  browser.on('targetcreated', async (target) => {
    if (!slowWorkers || target.type() !== 'service_worker') return;
    const worker = await target.createCDPSession().catch(() => null);
    if (!worker) return;
    await worker.send('Network.enable').catch(() => {});
    await worker.send('Network.setCacheDisabled', {cacheDisabled: true}).catch(() => {});
    await worker.send('Network.emulateNetworkConditions', slowLine).catch(() => {});
  });
  try {
    let client = null;
    const {page} = await openGame(browser, url, async (page) => {
      client = await page.createCDPSession();
      await client.send('Network.enable');
      await client.send('Network.setCacheDisabled', {cacheDisabled: true});
      await client.send('Network.emulateNetworkConditions', slowLine);
    });
    const firstMs = await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
    const fetched = await quietly(page, fetchedUntil, firstMs || 0);
    const bytes = fetched.reduce((sum, entry) => sum + entry.bytes, 0);
    figures['first picture ms'] = Math.round(firstMs || -1);
    figures['bytes before it'] = bytes;
    console.log('first visit: the first question after ' + Math.round(firstMs) + ' ms and ' + bytes + ' bytes (' +
      fetched.map((entry) => entry.name.split('/').pop() + ' ' + entry.bytes).join(', ') + ')');
    // The time is a figure to read, not a pass mark: it moves with the machine's load.
    check(!!firstMs, `first visit at 10 Mbit/s: the first question is on the screen (after ${Math.round(firstMs)} ms)`);
    check(bytes > 0 && bytes < 2e6, `first visit: ${bytes} bytes fetched before it`);
    check(!fetched.some((entry) => entry.name.includes('/music/')), 'first visit: no music fetched before the first question');
    // The browser holds the sound until the first key; the title music starts from its beginning.
    check((await quietly(page, () => Module.audioContext && Module.audioContext.state)) === 'suspended',
      'before any gesture the browser holds the sound');
    const asked = await picture(page);
    await pause(600);
    const still = await picture(page);
    const lit = asked && asked.rgb.some((value) => value !== 0);
    check(lit && same(asked, still) && (await quietly(page, () => document.body.dataset.screen)) === 'text',
      'first visit: the console shows the question and holds it while the game waits');
    await tap(page, 'Digit1');
    check(await waitInPage(page, () => Module.audioContext.state === 'running', 5), 'the first key starts the sound');
    await tap(page, 'Digit1');
    check((await waitForPicture(page, reference.menu[320], 40)) !== null, 'first visit: the main menu matches a headless menu frame');
    const title = await waitInPage(page, titleStarted, 30);
    figures['title music late s'] = title ? +title.late.toFixed(2) : -1;
    check(title && title.offset === 0 && title.audio === 'running' && title.repeat === true,
      `the title music, fetched when first played, starts from its beginning (${title && title.late.toFixed(2)} s late)` +
      ' and loops, as the CD drive repeats it');

    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'the page is installable (' +
      (installabilityErrors.map((error) => error.errorId).join(', ') || 'Chromium names no installability error') + ')');
    const manifest = await client.send('Page.getAppManifest');
    const parsed = JSON.parse(manifest.data || '{}');
    check(manifest.errors.length === 0 && parsed.display === 'standalone' && parsed.orientation === 'landscape' &&
      parsed.icons.some((icon) => icon.sizes === '256x256'), 'the manifest: standalone, landscape, the icons up to 256 px');
    const kept = await waitInPage(page, keeps, 60, ['music/track02.ogg']);
    check(kept, `the service worker keeps the page and the title track (${kept} files)`);
    await page.close();
    slowWorkers = false;

    // No network at all: the server is gone and the page is offline.
    await stopServer();
    const {page: offline} = await openGame(browser, url, (page) => page.setOfflineMode(true));
    await waitInPage(offline, () => window.Module && Module.firstQuestionMs, 30);
    await tap(offline, 'Digit1');
    check((await waitForPicture(offline, [reference.question], 10)) !== null, 'offline: the game starts and asks its questions');
    await tap(offline, 'Digit1');
    check((await waitForPicture(offline, reference.menu[320], 30)) !== null, 'offline: the main menu matches a headless menu frame');
    const offlineTitle = await waitInPage(offline, titleStarted, 20);
    check(offlineTitle && offlineTitle.offset === 0, 'offline: the title music heard before plays from the worker\'s cache');
    await screenshot(offline, 'offline_menu');
    await offline.close();

    // The next build at the same address: the visit after the one that finds it runs the new
    // build alone, from one cache.
    const build = nextBuild(pageFolder, next);
    ({stop: stopServer} = await serveStatic(next, port));
    const {page: finding} = await openGame(browser, url);
    const waiting = await waitInPage(finding, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!registration && !!registration.waiting;
    }, 60);
    await finding.close();
    await pause(1500); // the browser hands over to the new worker once no page of the old one is left
    const {page: updated} = await openGame(browser, url);
    const caches = await waitInPage(updated, async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name && names;
    }, 20, build.cache);
    const marked = await quietly(updated, (mark) => document.documentElement.outerHTML.includes(mark), build.mark);
    console.log(`new build: found and waiting ${!!waiting}, its page ${marked}, caches ${caches}`);
    check(waiting && caches && marked, 'a new build replaces the old one whole: its page, and its cache alone (' +
      (await quietly(updated, () => caches.keys())).join(', ') + ')');
    await updated.close();
  } finally {
    await stop();
    await stopServer();
    fs.rmSync(next, {recursive: true, force: true});
  }
  return figures;
}

// A copy of the page as the next build would be: another page and another worker.
function nextBuild(from, to) {
  for (const name of fs.readdirSync(from)) {
    if (!name.startsWith('.')) fs.cpSync(path.join(from, name), path.join(to, name), {recursive: true});
  }
  const mark = '<!-- the next build -->';
  const page = path.join(to, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', mark + '\n</body>'));
  const worker = path.join(to, 'service_worker.js');
  const text = fs.readFileSync(worker, 'utf8');
  const cache = text.match(/'(cabrolix-[0-9a-f]+)'/)[1] + '0';
  fs.writeFileSync(worker, text.replace(/'cabrolix-[0-9a-f]+'/, `'${cache}'`));
  return {mark, cache};
}

module.exports = {firstAndOfflineVisits};
