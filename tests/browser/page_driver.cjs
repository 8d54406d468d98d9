// Serves build-web from 127.0.0.1 and drives Debian's Chromium through the DevTools protocol:
// the browser is started here with a fresh profile and reached over its debugging port.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const puppeteer = require('puppeteer-core');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ogg': 'audio/ogg', '.flac': 'audio/flac', '.wav': 'audio/wav'};

// A static server for one folder; resolves to {server, port}.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  // Stopping it takes the page offline for real: even the service worker's fetches find nothing.
  const stop = () => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({server, port: server.address().port, stop})));
}

// The folder from Python's own static server, as a player would serve it (README): on this
// port, or on a free one when port is 0; resolves to {port, stop}. Stopping it takes the page
// offline for real.
function serveStatic(folder, port = 0) {
  const child = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', folder],
    {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('http.server did not start: ' + text)), 15000);
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/port (\d+)/);
      if (!found || timer._done) return;
      timer._done = true;
      clearTimeout(timer);
      const stop = () => new Promise((done) => {
        if (child.exitCode !== null) return done();
        child.once('exit', () => done());
        child.kill('SIGTERM');
      });
      resolve({port: +found[1], stop});
    });
    child.on('exit', (code) => {
      if (!timer._done) reject(new Error('http.server ended with ' + code + ': ' + text));
    });
  });
}

// Starts the system Chromium headless with an empty profile; resolves to {browser, stop}. With
// autoplay the page may start sound before any gesture, as the pixel and drive checks want; a
// player's browser holds it until the first key, click or tap.
function startBrowser({autoplay = true} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cabrolix-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--user-data-dir=' + profile, '--remote-debugging-port=0',
    '--window-size=960,720', 'about:blank'];
  // Headless Chromium lets sound start by itself unless told to keep to the desktop browser's rule:
  // no sound before the page's first user activation.
  args.splice(args.length - 2, 0, '--autoplay-policy=' + (autoplay ? 'no-user-gesture-required' : 'document-user-activation-required'));
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox'); // root has no sandbox
  // Its own process group, so that stopping it also ends the helper processes it started.
  const child = spawn('/usr/bin/chromium', args, {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 30000);
    child.stderr.on('data', async (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (!found || timer._done) return;
      timer._done = true;
      clearTimeout(timer);
      const browser = await puppeteer.connect({browserWSEndpoint: found[1], defaultViewport: null});
      const stop = async () => {
        const ended = new Promise((done) => child.once('exit', done));
        await browser.close().catch(() => {});
        try {
          process.kill(-child.pid, 'SIGTERM');
        } catch (e) {
          child.kill();
        }
        await ended;
        // A helper process can still be writing into the scratch profile for a moment; its removal
        // is housekeeping and never decides the test.
        for (let attempt = 0; attempt < 10; attempt++) {
          try {
            fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5, retryDelay: 200});
            break;
          } catch (e) {
            if (attempt === 9) console.log('note: the scratch profile ' + profile + ' was left behind: ' + e.code);
            else await new Promise((done) => setTimeout(done, 500));
          }
        }
      };
      resolve({browser, stop});
    });
    child.on('exit', (code) => reject(new Error('chromium ended with ' + code + ': ' + text)));
  });
}

module.exports = {serve, serveStatic, startBrowser};
