// Playing without a keyboard: at phone size in landscape and in portrait the on-screen controls
// appear with the first touch, stay off the picture and off the page's buttons, answer both
// questions and drive an arcade cab out of the garage; and a scripted gamepad, plugged in while
// the game runs, does the same.
'use strict';
const {serve, startBrowser} = require('./page_driver.cjs');
const {pause, check, waitForPicture, quietly, waitInPage, tap, outOfTheGarage, openGame} = require('./page_tools.cjs');

// The middle of a control on the screen.
async function spot(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// A finger on a control for a moment.
async function touch(page, selector, ms = 150) {
  const {x, y} = await spot(page, selector);
  const finger = await page.touchscreen.touchStart(x, y);
  await pause(ms);
  await finger.end();
  await pause(100);
}

// Controls over the picture, as "label" names; the picture is the 4:3 (or the console's 16:10)
// box the page draws in the middle of its canvas.
const controlsOverThePicture = () => {
  const canvas = document.getElementById('screen').getBoundingClientRect();
  const source = Module.picture;
  const aspect = source.width === 320 && source.height === 200 ? 320 / 240 : source.width / source.height;
  const scale = Math.min(canvas.width / aspect, canvas.height);
  const w = scale * aspect, h = scale;
  const left = canvas.left + (canvas.width - w) / 2, top = canvas.top + (canvas.height - h) / 2;
  return Array.from(document.querySelectorAll('#touch button, #bar button'))
    .filter((button) => button.getClientRects().length > 0)
    .filter((button) => {
      const r = button.getBoundingClientRect();
      return r.right > left + 0.5 && r.left < left + w - 0.5 && r.bottom > top + 0.5 && r.top < top + h - 0.5;
    })
    .map((button) => button.textContent);
};

// The page's buttons that a tap on their middle would not reach (another element lies over them).
const pageButtonsOutOfReach = () => Array.from(document.querySelectorAll('#bar button'))
  .filter((button) => {
    const r = button.getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) !== button;
  })
  .map((button) => button.textContent);

// Holds the drive on until the cab has left the garage or the time is up; the last position.
async function driveOut(page, seconds) {
  const end = Date.now() + seconds * 1000;
  let position = null;
  while (Date.now() < end) {
    position = await quietly(page, () => Module.cabPosition || null);
    if (outOfTheGarage(position)) break;
    await pause(200);
  }
  return position;
}

const where = (p) => (p ? `${p.x.toFixed(1)}, ${p.y.toFixed(1)}` : 'nowhere');

async function touchDrive(browser, url, {width, height, size, name, reference, screenshot}) {
  const {page} = await openGame(browser, url, (page) => page.setViewport({width, height, hasTouch: true, isMobile: true}));
  await waitInPage(page, () => window.Module && Module.firstQuestionMs, 30);
  const shown = () => getComputedStyle(document.getElementById('touch')).display !== 'none';
  check(!(await quietly(page, shown)), `${name}: no on-screen controls before the page is touched`);
  check((await quietly(page, () => Module.audioContext.state)) === 'suspended', `${name}: no sound before the first tap`);
  await page.touchscreen.tap(width / 2, 10);
  await pause(300);
  check(await quietly(page, shown), `${name}: the first touch brings the controls`);
  check(await waitInPage(page, () => Module.audioContext.state === 'running', 5), `${name}: the first tap starts the sound`);
  await screenshot(page, `touch_${name}_question`);
  const unreachable = await quietly(page, pageButtonsOutOfReach);
  check(unreachable.length === 0, `${name}: a tap reaches each of the page's buttons` +
    (unreachable.length ? ` (not ${unreachable.join(', ')})` : ''));
  await touch(page, '[data-key="2"]'); // 1: the FM chip
  check((await waitForPicture(page, [reference.question], 10)) !== null, `${name}: the sound question is answered by a tap`);
  await touch(page, size === 320 ? '[data-key="2"]' : '[data-key="3"]');
  const menu = await waitForPicture(page, reference.menu[size], 30);
  check(menu !== null, `${name}: the screen question is answered by a tap, and the ${size} menu matches a headless frame`);
  const covering = await quietly(page, controlsOverThePicture);
  check(covering.length === 0, `${name}: no control covers the picture` + (covering.length ? ` (${covering.join(', ')})` : ''));
  await screenshot(page, `touch_${name}_menu`);
  await touch(page, '[data-action="5"]'); // arcade mode
  await pause(4000);
  await touch(page, '[data-action="5"]'); // a two-minute drive
  await pause(5000);
  const covered = await quietly(page, controlsOverThePicture);
  check(covered.length === 0, `${name}: no control covers the dashboard` + (covered.length ? ` (${covered.join(', ')})` : ''));
  await touch(page, '[data-action="7"]'); // the engine
  await pause(1500);
  const gas = await spot(page, '[data-action="1"]');
  const foot = await page.touchscreen.touchStart(gas.x, gas.y);
  const position = await driveOut(page, 25);
  // A second finger steers while the first stays on the gas: the cab leaves its straight line.
  const left = await spot(page, '[data-action="3"]');
  const hand = await page.touchscreen.touchStart(left.x, left.y);
  await pause(1500);
  await hand.end();
  const turned = await quietly(page, () => Module.cabPosition);
  await screenshot(page, `touch_${name}_drive`);
  await foot.end();
  check(outOfTheGarage(position), `${name}: the cab drives out of the garage by touch alone (at ${where(position)})`);
  check(position && Math.abs(turned.x - position.x) > 0.5,
    `${name}: steering with a second finger on the gas turns the cab (from ${where(position)} to ${where(turned)})`);
  await page.close();
}

// A standard-layout pad that the test plugs in, presses and unplugs; the page reads it through
// navigator.getGamepads as it would a real one.
function scriptedPad() {
  const pad = {id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  let plugged = false;
  window.scriptedPad = {
    plug() {
      plugged = true;
      window.dispatchEvent(new Event('gamepadconnected'));
    },
    unplug() {
      plugged = false;
      window.dispatchEvent(new Event('gamepaddisconnected'));
    },
    button(index, value) {
      pad.buttons[index] = {pressed: value > 0.5, touched: value > 0, value};
      pad.timestamp++;
    },
  };
  Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => [plugged ? pad : null]});
}

async function padDrive(browser, url, {reference, screenshot}) {
  const {page} = await openGame(browser, url, (page) => page.evaluateOnNewDocument(scriptedPad));
  await tap(page, 'Digit1');
  await pause(500);
  await tap(page, 'Digit1');
  check((await waitForPicture(page, reference.menu[320], 30)) !== null, 'gamepad: the main menu');
  await quietly(page, () => scriptedPad.plug()); // plugged in while the game runs
  const press = async (index, ms = 150) => {
    await quietly(page, (i) => scriptedPad.button(i, 1), index);
    await pause(ms);
    await quietly(page, (i) => scriptedPad.button(i, 0), index);
    await pause(150);
  };
  await press(0); // A: arcade mode
  await pause(4000);
  const arcade = await quietly(page, () => !!Module.picture);
  await press(0); // A: a two-minute drive
  await pause(5000);
  await press(4); // left shoulder: the engine
  await pause(1500);
  await quietly(page, () => scriptedPad.button(7, 1)); // the right trigger, all the way
  const position = await driveOut(page, 25);
  await screenshot(page, 'gamepad_drive');
  check(arcade && outOfTheGarage(position), `gamepad: plugged in late, it drives the cab out of the garage (at ${where(position)})`);
  // Unplugged with the trigger held: its key is let go, and the cab rolls to a stop.
  await quietly(page, () => scriptedPad.unplug());
  await pause(6000);
  const rolled = await quietly(page, () => Module.cabPosition);
  await pause(1000);
  const stopped = await quietly(page, () => Module.cabPosition);
  check(Math.hypot(stopped.x - rolled.x, stopped.y - rolled.y) < 0.5,
    'gamepad: unplugged while accelerating, its key is let go and the cab comes to a stop');
  await page.close();
}

async function touchAndPadDrives({pageFolder, reference, screenshot}) {
  const {port, stop: stopServer} = await serve(pageFolder);
  const {browser, stop} = await startBrowser({autoplay: false});
  const url = `http://127.0.0.1:${port}/index.html`;
  try {
    await touchDrive(browser, url, {width: 844, height: 390, size: 320, name: 'landscape', reference, screenshot});
    await touchDrive(browser, url, {width: 390, height: 844, size: 640, name: 'portrait', reference, screenshot});
    await padDrive(browser, url, {reference, screenshot});
  } finally {
    await stop();
    await stopServer();
  }
  return {};
}

module.exports = {touchAndPadDrives};
