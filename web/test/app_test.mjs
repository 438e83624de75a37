// The browser page as a phone app, in headless Chromium launched with the
// autoplay policy of a phone (a gesture is needed before sound): the audio
// is suspended until the first touch and runs after it; the service worker
// serves the whole game on a second load with the server stopped (which
// sees no request), and a new build replaces its cache; the manifest has no
// errors in Chromium's own reading of it (CDP Page.getAppManifest); a phone
// held sideways is asked to turn; and a gamepad (navigator.getGamepads,
// stubbed here) and the keyboard press the touch check scene's stick.
//
//   node web/test/app_test.mjs build/web
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serveDirectory } from './static_server.mjs';
import { CHROMIUM_ARGS, ensurePackages, findChromium } from './tools.mjs';

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = path.resolve(process.argv[2] || path.join(webDir, '..', 'build', 'web'));
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const HANG = 60_000;
// A phone's rule that audio waits for a gesture. Chromium's
// user-gesture-required holds a page's audio only in cross-origin frames;
// this one holds it in the page itself, as phones do.
const AUTOPLAY_POLICY = '--autoplay-policy=document-user-activation-required';
// engine/app/TouchTestScene.h: the stick is pressed at (0.5, 0.15) of the
// screen from the bottom-left and pushed 100 units of a 1080-wide canvas.
const STICK = { rest: [0.5, 0.15], radius: 100, keyX: 'harvester/touch-test/x', keyY: 'harvester/touch-test/y' };

let playwright, browser, copyDir, server;
const pageErrors = [];

async function open(context, query = '?scene=touch-test') {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(server.url + query);
  await framesAtLeast(page, 2);
  return page;
}

async function framesAtLeast(page, n) {
  await page.waitForFunction((k) => window.Module && window.Module.framesDrawn >= k, n, { timeout: HANG });
}

async function nextFrames(page, count = 2) {
  const target = (await page.evaluate(() => window.Module.framesDrawn)) + count;
  await page.waitForFunction((n) => window.Module.framesDrawn >= n, target, { timeout: HANG, polling: 'raf' });
}

async function storedFraction(page, key) {
  const text = await page.evaluate((k) => localStorage.getItem(k), key);
  assert.match(text || '', /^f:/, `${key} holds ${text}`);
  return Number(text.slice(2));
}

// What the server was asked for, less the browser's own check for a newer
// service worker (sw.js), which it makes after a navigation whatever the
// page does, and which fails harmlessly offline.
function pageRequests(urls) {
  return urls.filter((url) => url !== '/sw.js');
}

// The caches of this page's service worker, with what each holds.
async function caches(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await window.caches.keys()) {
      if (!name.startsWith('harvester-')) continue;
      const cache = await window.caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^\//, '') || './').sort();
    }
    return out;
  });
}

describe('the browser page as an app', () => {
  before(async () => {
    for (const file of ['index.html', 'sw.js', 'manifest.webmanifest', 'icon.svg', 'harvester.wasm', 'harvester.data'])
      assert.ok(fs.existsSync(path.join(buildDir, file)), `${file} is missing from ${buildDir}: build the web preset`);
    const executablePath = findChromium();
    ensurePackages(webDir);
    playwright = await import('playwright-core');
    // A copy, so that a "new build" can be made of it without touching the real one.
    copyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'harvester-web-'));
    for (const file of fs.readdirSync(buildDir))
      if (fs.statSync(path.join(buildDir, file)).isFile()) fs.copyFileSync(path.join(buildDir, file), path.join(copyDir, file));
    server = await serveDirectory(copyDir);
    browser = await playwright.chromium.launch({
      executablePath, headless: true, args: [...CHROMIUM_ARGS, AUTOPLAY_POLICY],
    });
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.close();
    if (copyDir) fs.rmSync(copyDir, { recursive: true, force: true });
  });

  it('keeps the audio suspended until the first touch and running after it', async () => {
    const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    try {
      // Only to hear of the page's audio contexts, which the game makes. Told
      // through the console: anything the test evaluated in the page would
      // count as a gesture itself.
      await context.addInitScript(() => {
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
          constructor(...args) {
            super(...args);
            console.log('audio context: ' + this.state);
            this.addEventListener('statechange', () => console.log('audio context: ' + this.state));
          }
        };
        window.webkitAudioContext = window.AudioContext;
        (function wait() {
          if (window.Module && window.Module.framesDrawn >= 10) console.log('frames: 10');
          else requestAnimationFrame(wait);
        })();
      });
      const page = await context.newPage();
      page.on('pageerror', (error) => pageErrors.push(error.message));
      const heard = [];
      page.on('console', (m) => { if (m.text().startsWith('audio context: ')) heard.push(m.text().slice(15)); });
      const running = page.waitForEvent('console', (m) => m.text() === 'frames: 10', { timeout: HANG });
      await page.goto(server.url + '?scene=touch-test');
      await running;
      await page.waitForTimeout(300);
      assert.deepEqual(heard, ['suspended'], 'one audio context, suspended while the game runs');
      const cdp = await context.newCDPSession(page);
      const point = [{ x: 100, y: 100, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      await page.waitForTimeout(300);
      assert.deepEqual(heard, ['suspended'], 'a finger coming down is no gesture that may start sound');
      const resumed = page.waitForEvent('console', (m) => m.text() === 'audio context: running', { timeout: HANG });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await resumed;
      assert.deepEqual(heard, ['suspended', 'running']);
    } finally {
      await context.close();
    }
  });

  it('steers the stick with a gamepad and with the keyboard, as a finger would', async () => {
    const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    try {
      await context.addInitScript(() => {
        window.__pad = null;
        navigator.getGamepads = () => [window.__pad, null, null, null];
      });
      const page = await open(context);
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      // Pushed right, with the y axis pointing down as browsers report it.
      await page.evaluate((b) => {
        window.__pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
          axes: [1, 0, 0, 0], buttons: b };
      }, buttons);
      await nextFrames(page, 4);
      await page.evaluate(() => { window.__pad = null; });
      await nextFrames(page, 4);
      // The stick's finger went down at its rest point and was pushed right; its
      // release ended a drag, and the marker was saved where the finger was.
      const [w, h] = [PHONE.viewport.width * 2, PHONE.viewport.height * 2];
      const push = Math.round((STICK.radius * w) / 1080);
      assert.ok(Math.abs((await storedFraction(page, STICK.keyX)) - (STICK.rest[0] * w + push) / w) < 1.5 / w);
      assert.ok(Math.abs((await storedFraction(page, STICK.keyY)) - STICK.rest[1]) < 1.5 / h);
      assert.equal(await page.evaluate(() => localStorage.getItem('harvester/touch-test/drags')), 'i:1');

      await page.keyboard.down('ArrowLeft');
      await nextFrames(page, 4);
      await page.keyboard.up('ArrowLeft');
      await nextFrames(page, 4);
      assert.ok(Math.abs((await storedFraction(page, STICK.keyX)) - (STICK.rest[0] * w - push) / w) < 1.5 / w);
      assert.equal(await page.evaluate(() => localStorage.getItem('harvester/touch-test/drags')), 'i:2');
    } finally {
      await context.close();
    }
  });

  it('reads the manifest with no errors', async () => {
    const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    try {
      const page = await open(context);
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.match(manifest.url, /manifest\.webmanifest$/);
      assert.deepEqual(manifest.errors, []);
      const data = JSON.parse(manifest.data);
      assert.equal(data.name, 'Harvester');
      assert.equal(data.orientation, 'portrait');
      assert.equal(data.display, 'fullscreen');
    } finally {
      await context.close();
    }
  });

  it('asks a phone held sideways to turn, and nothing else', async () => {
    const sideways = await browser.newContext({ ...PHONE, viewport: { width: 640, height: 360 }, serviceWorkers: 'block' });
    const upright = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: 'block' });
    try {
      const shown = async (context) => {
        const page = await open(context);
        return page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      };
      assert.equal(await shown(sideways), true, 'a phone held sideways');
      assert.equal(await shown(upright), false, 'a phone held upright');
      assert.equal(await shown(desk), false, 'a wide desktop window');
    } finally {
      await sideways.close();
      await upright.close();
      await desk.close();
    }
  });

  it('starts from the service worker with the server stopped, and a new build replaces its cache', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: HANG });
      const first = await caches(page);
      const names = Object.keys(first);
      assert.equal(names.length, 1, `one cache: ${names}`);
      assert.deepEqual(first[names[0]], ['./', 'harvester.data', 'harvester.js', 'harvester.wasm', 'icon.svg',
        'index.html', 'manifest.webmanifest', 'shell.css', 'shell.js'].sort());

      server.stop();
      await page.reload();
      await framesAtLeast(page, 5);
      await page.waitForTimeout(2000);
      assert.deepEqual(pageRequests(server.seen.whileStopped), [], 'the stopped server saw no request for the page');
      assert.equal(await page.evaluate(() => document.getElementById('error').hidden), true);

      // A new build: another page and so another version.
      const sw = fs.readFileSync(path.join(copyDir, 'sw.js'), 'utf8');
      const version = /const VERSION = '([^']+)'/.exec(sw)[1];
      fs.writeFileSync(path.join(copyDir, 'sw.js'), sw.replace(version, 'next-build'));
      const html = fs.readFileSync(path.join(copyDir, 'index.html'), 'utf8');
      fs.writeFileSync(path.join(copyDir, 'index.html'), html.replace('<title>Harvester</title>', '<title>Harvester (next)</title>'));
      server.restart();
      await page.reload();
      // The page asks for a newer build as it loads; the new worker fills its cache and drops the old.
      for (const deadline = Date.now() + HANG; ; await new Promise((done) => setTimeout(done, 200))) {
        const now = await caches(page);
        if (JSON.stringify(Object.keys(now)) === '["harvester-next-build"]' && now['harvester-next-build'].length === 9) break;
        assert.ok(Date.now() < deadline, `the new build's cache never replaced the old: ${JSON.stringify(now)}`);
      }
      server.stop();
      const stoppedAt = server.seen.whileStopped.length;
      await page.reload();
      await framesAtLeast(page, 5);
      assert.equal(await page.title(), 'Harvester (next)', 'the new build is what starts offline');
      await page.waitForTimeout(2000);
      assert.deepEqual(pageRequests(server.seen.whileStopped.slice(stoppedAt)), []);
    } finally {
      server.restart();
      await context.close();
    }
  });

  it('raised no page errors', () => {
    assert.deepEqual(pageErrors, []);
  });
});
