// Saves through the page: "Export saves" downloads the stored options, settings and careers as one
// saves file; after the player has changed and removed some of them, "Import saves" with that
// file starts the game again, which finds the exported files in the browser's storage and plays
// with their options; and a saves file with a damaged career is refused and changes nothing.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, startBrowser} = require('./page_driver.cjs');
const {pause, check, picture, oneOf, waitForPicture, quietly, storedEntryCount, waitInPage, tap, openGame} = require('./page_tools.cjs');

const run = '/cabrolix/run/';

// CRC-32 (reflected 0xEDB88320), as the game's files use it.
function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? (crc >>> 1) ^ 0xEDB88320 : crc >>> 1;
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

// A career slot as the game writes it (56 bytes): these stages and this money.
function career(score, turbo) {
  const bytes = Buffer.alloc(56);
  bytes.write('CBRX', 0, 'latin1');
  bytes.writeUInt16LE(1, 4);
  bytes[8] = turbo;
  bytes.writeFloatLE(0.25, 12); // body damage
  bytes.writeInt32LE(score, 24);
  bytes.writeInt32LE(12, 28); // trips
  bytes.writeInt32LE(40, 32); // stars
  bytes.writeUInt32LE(crc32(bytes.subarray(0, 52)), 52);
  return bytes;
}

// options.cfg as the game writes it (368 bytes): the default keys, a brighter gamma than the
// default's, and a high-score table.
function options(gamma) {
  const bytes = Buffer.alloc(368);
  const keys = {1: 72, 2: 80, 3: 75, 4: 77, 5: 28, 6: 1, 7: 31, 8: 19, 9: 17, 10: 57, 11: 44, 12: 15, 13: 35, 14: 42,
    15: 60, 16: 61, 17: 62, 18: 63, 19: 64};
  for (const slot in keys) bytes.writeInt32LE(keys[slot], 4 * (slot - 1));
  bytes.writeFloatLE(gamma, 228);
  bytes.writeInt8(-1, 232); // music
  bytes.writeInt8(-1, 236); // weather
  for (let i = 0; i < 8; ++i) {
    bytes.writeInt32LE(700 - 100 * i, 240 + 16 * i);
    bytes.write('01-02-2024', 244 + 16 * i, 'latin1');
  }
  return bytes;
}

// The files of a saves file by name (its layout in src/garage/saves_bundle.h).
function filesOf(bundle) {
  const files = {};
  let at = 12;
  for (let n = bundle.readUInt16LE(10); n > 0; --n) {
    const name = bundle.toString('latin1', at + 1, at + 1 + bundle[at]);
    at += 1 + bundle[at];
    const length = bundle.readUInt32LE(at);
    files[name] = bundle.subarray(at + 4, at + 4 + length);
    at += 4 + length;
  }
  return files;
}

// The saved files in the program's run folder, base64 by name (run in the page).
const savedInFolder = (run) => {
  const files = {};
  for (const name of Module.FS.readdir(run)) {
    if (name === '.' || name === '..') continue;
    files[name] = btoa(String.fromCharCode.apply(null, Module.FS.readFile(run + name))) + ' ' +
      Module.FS.stat(run + name).mtime.getTime();
  }
  return files;
};

// The saved files, and how many entries the browser's storage holds behind them.
const storedSaves = async (page, run) =>
  ({files: await quietly(page, savedInFolder, run), kept: await quietly(page, storedEntryCount)});

const panelLine = () => {
  const panel = document.getElementById('saves');
  return !panel.hidden && document.getElementById('saves-result').textContent;
};

// Chooses a file with the Import saves button, as the player would.
async function chooseToImport(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#saves-import')]);
  await chooser.accept([file]);
}

async function savesRoundTrip({pageFolder, reference, screenshot}) {
  const figures = {};
  const {server, port} = await serve(pageFolder);
  const {browser, stop} = await startBrowser();
  const url = `http://127.0.0.1:${port}/index.html`;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cabrolix-browser-saves-'));
  try {
    // Downloads land in the scratch folder, as in a player's downloads.
    const downloads = path.join(scratch, 'downloads');
    fs.mkdirSync(downloads);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});

    const {page} = await openGame(browser, url);
    await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
    // What a player has saved by now: brighter options and two careers (the game wrote
    // cabrolix.cfg at its start).
    await quietly(page, async ({run, files}) => {
      for (const name in files) Module.FS.writeFile(run + name, Uint8Array.from(atob(files[name]), (c) => c.charCodeAt(0)));
      await new Promise((done) => Module.FS.syncfs(false, done)); // into the browser's storage
    }, {run, files: {'options.cfg': options(1.2).toString('base64'), 'career1.sav': career(1200, 2).toString('base64'),
      'career3.sav': career(52, 0).toString('base64')}});

    await page.click('#saves-export');
    const offered = await waitInPage(page, () => {
      const link = document.getElementById('saves-download');
      return link && {name: link.download, href: link.href, line: document.getElementById('saves-result').textContent};
    }, 10);
    await screenshot(page, 'saves_exported');
    check(offered && /^cabrolix-saves-\d{8}\.cbsaves$/.test(offered.name) &&
      offered.line.endsWith('exported options.cfg, cabrolix.cfg, career1.sav and career3.sav.'),
    `Export saves offers ${offered ? offered.name : 'nothing'} (${offered ? offered.line : ''})`);
    if (!offered) return figures;
    const bundle = Buffer.from(await quietly(page, async (href) => Array.from(new Uint8Array(await (await fetch(href)).arrayBuffer())),
      offered.href));
    const downloaded = path.join(downloads, offered.name);
    const arrived = await (async () => {
      for (let i = 0; i < 50 && !fs.existsSync(downloaded); ++i) await pause(100);
      return fs.existsSync(downloaded) && fs.readFileSync(downloaded).equals(bundle);
    })();
    figures['saves file bytes'] = bundle.length;
    const exported = filesOf(bundle);
    const exportedNow = await quietly(page, ({run, names}) => names.map((name) => btoa(String.fromCharCode.apply(null,
      Module.FS.readFile(run + name)))), {run, names: Object.keys(exported)});
    check(arrived && bundle.toString('latin1', 0, 8) === 'CBRXSAVE' &&
      Object.keys(exported).every((name, i) => exported[name].toString('base64') === exportedNow[i]),
    `the download is a saves file of the stored files (${bundle.length} bytes: ${Object.keys(exported).join(', ')})`);

    // Played on: a career changed, the options and a career gone, the settings edited.
    const changed = await quietly(page, async ({run, changed}) => {
      Module.FS.writeFile(run + 'career1.sav', Uint8Array.from(atob(changed), (c) => c.charCodeAt(0)));
      Module.FS.unlink(run + 'options.cfg');
      Module.FS.unlink(run + 'career3.sav');
      Module.FS.writeFile(run + 'cabrolix.cfg', 'screen = 640x480\n');
      await new Promise((done) => Module.FS.syncfs(false, done));
      return Module.FS.readdir(run).filter((name) => name[0] !== '.');
    }, {run, changed: career(5, 1).toString('base64')});
    check(changed.join(', ') === 'cabrolix.cfg, career1.sav', `changed and removed before the import (${changed.join(', ')})`);

    const file = path.join(scratch, offered.name);
    fs.writeFileSync(file, bundle);
    await Promise.all([page.waitForNavigation({timeout: 20000}), chooseToImport(page, file)]);
    const told = await waitInPage(page, panelLine, 10);
    await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
    const after = await storedSaves(page, run);
    const back = Object.keys(exported).filter((name) => after.files[name] &&
      after.files[name].split(' ')[0] === exported[name].toString('base64'));
    check(told === `${offered.name}: imported options.cfg, cabrolix.cfg, career1.sav and career3.sav; the game has ` +
      'started again with them.', `Import saves starts the game again and tells it (${told})`);
    check(back.length === Object.keys(exported).length,
      `after the import the fresh page reads the exported files from the browser's storage (${back.join(', ')})`);
    // The imported options are the game's again: their gamma brightens the menu.
    await tap(page, 'Digit1');
    await pause(500);
    await tap(page, 'Digit1');
    await pause(6000);
    const menu = await picture(page);
    check(menu && menu.width === 320 && !oneOf(menu, reference.menu[320]),
      'the game plays with the imported options (the menu has their gamma, not the default one)');

    // A saves file whose second career is damaged, under a right checksum of its own: refused,
    // and nothing in the folder or the browser's storage changes.
    const damaged = Buffer.from(bundle);
    const at = damaged.indexOf('career3.sav', 0, 'latin1') + 'career3.sav'.length + 4;
    damaged[at + 24] ^= 0x08;
    damaged.writeUInt32LE(crc32(damaged.subarray(0, damaged.length - 4)), damaged.length - 4);
    const damagedFile = path.join(scratch, 'damaged.cbsaves');
    fs.writeFileSync(damagedFile, damaged);
    const before = await storedSaves(page, run);
    await quietly(page, () => { window.stillThisLoad = true; });
    await chooseToImport(page, damagedFile);
    const refused = await waitInPage(page, (before) => {
      const line = document.getElementById('saves-result').textContent;
      return line !== before && line;
    }, 10, told);
    await screenshot(page, 'saves_refused');
    await pause(500); // a write-back, had there been one, would be under way
    const unchanged = await storedSaves(page, run);
    check(refused === 'damaged.cbsaves: not imported: career3.sav is damaged: the game would not load that career; ' +
      'nothing was changed.', `a saves file with a damaged career is refused (${refused})`);
    check(JSON.stringify(unchanged) === JSON.stringify(before) && (await quietly(page, () => window.stillThisLoad === true)),
      `the refused import changes no file and the game plays on (${Object.keys(unchanged.files).join(', ')}; ` +
      `${unchanged.kept} stored)`);
    await page.close();
  } finally {
    await stop();
    server.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
  return figures;
}

module.exports = {savesRoundTrip};
