// A player's first visit over a slow line and a second one without the network, in a browser
// that holds sound until a gesture: the first question's picture comes quickly and small, the
// music follows track by track, the page passes the browser's installability check, and the
// service worker brings the game and the tracks heard before back offline.
'use strict';
const {serve, startBrowser} = require('./page_driver.cjs');
const {pause, check, picture, same, waitForPicture, waitInPage, tap, openGame} = require('./page_tools.cjs');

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
  const {port, stop: stopServer} = await serve(pageFolder);
  const {browser, stop} = await startBrowser({autoplay: false});
  const url = `http://127.0.0.1:${port}/index.html`;
  let serving = true;
  try {
    let client = null;
    const {page} = await openGame(browser, url, async (page) => {
      client = await page.createCDPSession();
      await client.send('Network.enable');
      await client.send('Network.setCacheDisabled', {cacheDisabled: true});
      await client.send('Network.emulateNetworkConditions', slowLine);
    });
    const firstMs = await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
    const fetched = await page.evaluate(fetchedUntil, firstMs || 0);
    const bytes = fetched.reduce((sum, entry) => sum + entry.bytes, 0);
    figures['first picture ms'] = Math.round(firstMs || -1);
    figures['bytes before it'] = bytes;
    console.log('first visit: the first question after ' + Math.round(firstMs) + ' ms and ' + bytes + ' bytes (' +
      fetched.map((entry) => entry.name.split('/').pop() + ' ' + entry.bytes).join(', ') + ')');
    check(firstMs && firstMs < 2500, `first visit at 10 Mbit/s: the first question is on the screen after ${Math.round(firstMs)} ms`);
    check(bytes > 0 && bytes < 2e6, `first visit: ${bytes} bytes fetched before it`);
    check(!fetched.some((entry) => entry.name.includes('/music/')), 'first visit: no music fetched before the first question');
    const asked = await picture(page);
    await pause(600);
    const still = await picture(page);
    const lit = asked && asked.rgb.some((value) => value !== 0);
    check(lit && same(asked, still) && (await page.evaluate(() => document.body.dataset.screen)) === 'text',
      'first visit: the console shows the question and holds it while the game waits');

    // The browser holds the sound until the first key; the title music starts from its beginning.
    check((await page.evaluate(() => Module.audioContext && Module.audioContext.state)) === 'suspended',
      'before any gesture the browser holds the sound');
    await tap(page, 'Digit1');
    check(await waitInPage(page, () => Module.audioContext.state === 'running', 5), 'the first key starts the sound');
    await tap(page, 'Digit1');
    check((await waitForPicture(page, reference.menu[320], 40)) !== null, 'first visit: the main menu matches a headless menu frame');
    const title = await waitInPage(page, titleStarted, 30);
    figures['title music late s'] = title ? +title.late.toFixed(2) : -1;
    check(title && title.offset === 0 && title.audio === 'running',
      `the title music, fetched when first played, starts from its beginning (${title && title.late.toFixed(2)} s late)`);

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

    // No network at all: the server is gone and the page is offline.
    await stopServer();
    serving = false;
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
  } finally {
    await stop();
    if (serving) await stopServer();
  }
  return figures;
}

module.exports = {firstAndOfflineVisits};
