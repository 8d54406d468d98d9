// Demos on the page: a golden demo chosen with the Demo button plays back to its recorded line and
// writes nothing to the browser's storage; every golden demo recorded on the desktop times to the
// same line in the browser; a file that is no demo, dropped on the page, is told as the program
// tells it; and the Record button records a short drive and offers it as a download whose bytes
// time to the line the recording printed, in the browser and in the desktop program.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {serve, startBrowser} = require('./page_driver.cjs');
const {pause, check, quietly, storedEntryCount, waitInPage, waitForPicture, tap, openGame} = require('./page_tools.cjs');

const demoFolder = path.join(__dirname, '..', 'demos');

// The lines the panel shows once the run has told its end, or null.
const panelLines = () => {
  const panel = document.getElementById('demo');
  if (panel.hidden) return null;
  return Array.from(document.querySelectorAll('#demo-result div')).map((row) => row.textContent);
};

// What the program's stored folder holds (run in the page).
const storedFolder = () => Module.FS.readdir('/cabrolix/run').filter((name) => name !== '.' && name !== '..')
  .map((name) => name + ' ' + Module.FS.stat('/cabrolix/run/' + name).mtime.getTime());

// The stored folder, and how many entries the browser's storage holds behind it.
const storedFiles = async (page) =>
  ({folder: await quietly(page, storedFolder), kept: await quietly(page, storedEntryCount)});

// A new run through the page's own starter (as its buttons start one); resolves once it has
// loaded and told its end on the panel, to the panel's lines.
async function runDemo(page, mode, name, bytes, seconds = 60) {
  await Promise.all([page.waitForNavigation(),
    quietly(page, ({mode, name, data}) => cabrolixDemos.start(mode, name, data), {mode, name, data: bytes.toString('base64')})]);
  return waitInPage(page, panelLines, seconds);
}

const expected = (name) => fs.readFileSync(path.join(demoFolder, name.replace(/\.demo$/, '.line')), 'utf8').trim();
const lineOf = (lines, start) => (lines || []).find((line) => line.startsWith(start)) || '';
// "N frames, score S, final state H" from a played, timed or recorded line.
const outcome = (line) => {
  const found = line.match(/: (\d+) frames(?: in [^,]*, [^,]*, [^,]*)?, (score -?\d+, final state [0-9a-f]{16})$/);
  return found ? `${found[1]} frames, ${found[2]}` : null;
};

// The desktop program's line for timing this demo, without a display or a sound device.
function desktopTimed(program, file) {
  const run = spawnSync(program, ['--timedemo', file], {cwd: path.dirname(program), encoding: 'utf8', timeout: 60000,
    env: Object.assign({}, process.env, {SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'})});
  return (run.stdout || '').trim() + (run.status === 0 ? '' : ` (status ${run.status}: ${(run.stderr || '').trim()})`);
}

// desktopProgram: the desktop build's program in its run folder, for the other way round.
async function demoRuns({pageFolder, reference, screenshot, desktopProgram}) {
  const figures = {};
  const {server, port} = await serve(pageFolder);
  const {browser, stop} = await startBrowser();
  const url = `http://127.0.0.1:${port}/index.html`;
  try {
    const {page} = await openGame(browser, url);
    await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
    const before = await storedFiles(page);

    // The Demo button's file chooser: a playback at the recorded pace, then its line.
    const chosen = 'career_home.demo';
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#demo-play')]);
    const started = Date.now();
    await Promise.all([page.waitForNavigation(), chooser.accept([path.join(demoFolder, chosen)])]);
    const played = await waitInPage(page, panelLines, 90);
    figures['playdemo s'] = +((Date.now() - started) / 1000).toFixed(1);
    await screenshot(page, 'demo_played');
    const playedLine = lineOf(played, 'played ' + chosen + ': ');
    check(outcome(playedLine) === expected(chosen), `the Demo button plays ${chosen} back to its line (${playedLine})`);
    const again = await quietly(page, () => Array.from(document.querySelectorAll('#demo-actions button')).map((b) => b.textContent));
    check(again.includes('Play again') && again.includes('Time it'), `after the playback the page offers ${again.join(', ')}`);
    const after = await storedFiles(page);
    check(JSON.stringify(after) === JSON.stringify(before),
      `playing a demo writes nothing (before: ${before.folder.join(', ') || 'no file'}, ${before.kept} stored; after: ` +
      `${after.folder.join(', ') || 'no file'}, ${after.kept} stored)`);

    // Every desktop demo, timed in the browser: the browser's libm takes the drive to the same end.
    for (const name of fs.readdirSync(demoFolder).filter((file) => file.endsWith('.demo')).sort()) {
      const lines = await runDemo(page, 'time', name, fs.readFileSync(path.join(demoFolder, name)));
      const timed = lineOf(lines, 'timed ' + name + ': ');
      const fps = timed.match(/, ([\d.]+) fps/);
      figures['timedemo fps ' + name.replace(/\.demo$/, '')] = fps ? +fps[1] : -1;
      check(outcome(timed) === expected(name) && !lines.some((line) => line.includes('left the recorded path')),
        `the desktop's ${name}, timed in the browser, ends as on the desktop (${timed || lines.join(' | ')})`);
    }

    // Dropped on the page: a file that is no demo is told, and nothing is played.
    await Promise.all([page.waitForNavigation(), quietly(page, () => {
      const carried = new DataTransfer();
      carried.items.add(new File([new TextEncoder().encode('no demo at all')], 'notes.demo'));
      const event = new DragEvent('drop', {dataTransfer: carried, bubbles: true, cancelable: true});
      document.getElementById('screen').dispatchEvent(event);
    })]);
    const refused = await waitInPage(page, panelLines, 30);
    check(refused && refused.some((line) => line.startsWith('cabrolix: notes.demo: ')) && !lineOf(refused, 'played '),
      `a dropped file that is no demo is told and not played (${(refused || []).join(' | ')})`);

    // The Record button: a short arcade drive, ended from the pause menu, then the download.
    await Promise.all([page.waitForNavigation(), page.click('#demo-record')]);
    await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
    await tap(page, 'Digit1');
    await pause(500);
    await tap(page, 'Digit1');
    check((await waitForPicture(page, reference.menu[320], 30)) !== null, 'recording: the main menu, as without a demo');
    await tap(page, 'Enter'); // arcade mode
    await pause(4000);
    await tap(page, 'Enter'); // a two-minute drive
    await pause(5000);
    await tap(page, 'KeyS');
    await pause(300);
    await page.keyboard.down('ArrowUp');
    await pause(1500);
    await page.keyboard.down('ArrowLeft'); // a bend: the steering's and the traffic's sums
    await pause(800);
    await page.keyboard.up('ArrowLeft');
    await pause(500);
    await page.keyboard.up('ArrowUp');
    await tap(page, 'Escape'); // the pause menu
    await pause(1500);
    await tap(page, 'Escape'); // "end game"
    const offered = await waitInPage(page, () => {
      const link = document.getElementById('demo-download');
      return link && {name: link.download, href: link.href, lines: Array.from(document.querySelectorAll('#demo-result div'),
        (row) => row.textContent)};
    }, 20);
    await screenshot(page, 'demo_recorded');
    const recordedLine = offered ? lineOf(offered.lines, 'recorded ' + offered.name + ': ') : '';
    check(offered && /^cabrolix-\d{8}-\d{4}\.demo$/.test(offered.name) && outcome(recordedLine) !== null,
      `the recorded drive is offered as a download (${offered ? offered.name + ': ' + recordedLine : 'nothing offered'})`);
    if (offered) {
      const bytes = Buffer.from(await quietly(page, async (href) => Array.from(new Uint8Array(await (await fetch(href)).arrayBuffer())),
        offered.href));
      const frames = bytes.length > 38 ? bytes.readUInt32LE(34) : -1;
      check(bytes.subarray(0, 7).toString('latin1') === 'CABDEMO' && `${frames} frames` === recordedLine.split(': ')[1].split(',')[0],
        `the download is the demo the line tells of (${bytes.length} bytes, ${frames} frames)`);
      const timed = lineOf(await runDemo(page, 'time', offered.name, bytes), 'timed ' + offered.name + ': ');
      check(outcome(timed) !== null && outcome(timed) === outcome(recordedLine),
        `the downloaded demo times to the recorded line (${timed})`);
      if (desktopProgram && !fs.existsSync(desktopProgram)) console.log(`note: no ${desktopProgram} to time the browser's demo`);
      if (desktopProgram && fs.existsSync(desktopProgram)) {
        const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cabrolix-browser-demo-'));
        const file = path.join(scratch, offered.name);
        fs.writeFileSync(file, bytes);
        const desktop = desktopTimed(desktopProgram, file);
        fs.rmSync(scratch, {recursive: true, force: true});
        check(outcome(desktop) === outcome(recordedLine), `the browser's demo times on the desktop to the same line (${desktop})`);
      }
    }
    await page.close();
  } finally {
    await stop();
    server.close();
  }
  return figures;
}

module.exports = {demoRuns};
