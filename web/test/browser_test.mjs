// The browser build in headless Chromium, as a phone would run it: the page
// loads and draws, real touch events (CDP Input.dispatchTouchEvent) drag the
// touch check scene's marker, hiding the page pauses the game and saves, and
// what the game saved comes back after a reload. Also the mouse in a wide
// desktop window, the renderer's check scene on WebGL 2, a dense phone's
// canvas capped at two device pixels per CSS pixel, and the error line for
// options the game refuses.
//
//   node web/test/browser_test.mjs build/web
//
// Fails (never skips) when the build, Chromium, npm or its packages are missing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { Shot } from './pixels.mjs';
import { serveDirectory } from './static_server.mjs';
import { CHROMIUM_ARGS, ensurePackages, findChromium } from './tools.mjs';

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = path.resolve(process.argv[2] || path.join(webDir, '..', 'build', 'web'));

// engine/app/TouchTestScene.h, as the game draws it.
const TOUCH = {
  background: [0.1, 0.2, 0.3],
  marker: [0.95, 0.55, 0.1],
  finger: [1, 1, 1],
  markerSize: 0.16, // of the screen's width
  fingerSize: 0.05,
  keyX: 'harvester/touch-test/x',
  keyY: 'harvester/touch-test/y',
  keyDrags: 'harvester/touch-test/drags',
};
// A phone: 360 x 640 CSS pixels at two device pixels each.
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const SCALE = PHONE.deviceScaleFactor;
// Waits below end as soon as the page gets there; the limit only ends a hang.
const HANG = 60_000;

let playwright, PNG, server, browser, context, page, cdp;
const pageErrors = [];

async function framesDrawn() {
  return page.evaluate(() => (window.Module && window.Module.framesDrawn) || 0);
}

// Until the game has drawn `count` more frames (it draws one per animation frame).
async function nextFrames(count = 2) {
  const target = (await framesDrawn()) + count;
  await page.waitForFunction((n) => window.Module.framesDrawn >= n, target, { timeout: HANG, polling: 'raf' });
}

async function shot() {
  return new Shot(PNG.sync.read(await page.screenshot()));
}

async function touch(type, points) {
  const touchPoints = points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

// A one-finger drag in CSS pixels, a frame between each step.
async function drag(from, to, { end = true, steps = 6 } = {}) {
  await touch('touchStart', [from]);
  await nextFrames(1);
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await touch('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    await nextFrames(1);
  }
  if (end) {
    await touch('touchEnd', []);
    await nextFrames(2);
  }
}

async function stored(key) {
  return page.evaluate((k) => window.localStorage.getItem(k), key);
}

// A saved marker coordinate, "f:<number>", as a fraction of the screen.
async function storedFraction(key) {
  const text = await stored(key);
  assert.match(text || '', /^f:-?[0-9.e+-]+$/, `${key} holds ${text}`);
  return Number(text.slice(2));
}

// The marker's centre (CSS pixels from the top-left) is marker-coloured around
// the finger's dot, which may sit on it.
function expectMarkerAt(image, [x, y], what) {
  const half = (TOUCH.markerSize * PHONE.viewport.width * SCALE) / 2;
  const aside = half * 0.7; // past the dot's edge, inside the marker
  image.expect(x * SCALE + aside, y * SCALE, TOUCH.marker, `${what}: marker's right side`);
  image.expect(x * SCALE - aside, y * SCALE, TOUCH.marker, `${what}: marker's left side`);
  image.expect(x * SCALE + half * 1.3, y * SCALE, TOUCH.background, `${what}: background right of the marker`);
}

function expectNoMarkerAt(image, [x, y], what) {
  image.expect(x * SCALE, y * SCALE, TOUCH.background, `${what}: background where the marker was`);
}

async function openTouchScene() {
  await page.goto(server.url + '?scene=touch-test');
  await page.waitForFunction(() => window.Module && window.Module.framesDrawn >= 1, null, { timeout: HANG });
  await nextFrames(2);
}

async function setHidden(hidden) {
  // A headless page is never hidden by the browser, so the test reports the
  // state the page would have and raises the real event the game listens to.
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

describe('the browser build', () => {
  before(async () => {
    for (const file of ['index.html', 'shell.js', 'shell.css', 'harvester.js', 'harvester.wasm', 'harvester.data'])
      assert.ok(fs.existsSync(path.join(buildDir, file)), `${file} is missing from ${buildDir}: build the web preset`);
    const executablePath = findChromium();
    ensurePackages(webDir);
    playwright = await import('playwright-core');
    PNG = (await import('pngjs')).PNG;
    server = await serveDirectory(buildDir);
    browser = await playwright.chromium.launch({ executablePath, headless: true, args: CHROMIUM_ARGS });
    // The page's service worker is app_test.mjs's: here every load goes to the server.
    context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    page = await context.newPage();
    page.on('pageerror', (error) => pageErrors.push(error.message));
    cdp = await context.newCDPSession(page);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.close();
  });

  it('loads, hides the loading bar and draws the touch scene at the phone resolution', async () => {
    await openTouchScene();
    const state = await page.evaluate(() => ({
      loadingHidden: document.getElementById('loading').hidden,
      errorHidden: document.getElementById('error').hidden,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      webgl2: !!document.createElement('canvas').getContext('webgl2'),
    }));
    assert.deepEqual(state, { loadingHidden: true, errorHidden: true, canvas: [720, 1280], webgl2: true });
    const image = await shot();
    assert.equal(image.width, 720);
    assert.equal(image.height, 1280);
    expectMarkerAt(image, [180, 320], 'at start');
    image.expect(20 * SCALE, 20 * SCALE, TOUCH.background, 'top-left corner');
    image.expect(340 * SCALE, 620 * SCALE, TOUCH.background, 'bottom-right corner');
    assert.equal(await stored(TOUCH.keyX), null, 'a new profile has nothing saved');
  });

  it('drags the marker with real touch events, without scrolling or zooming the page', async () => {
    await drag([180, 320], [90, 480], { end: false });
    const held = await shot();
    expectMarkerAt(held, [90, 480], 'while held');
    held.expect(90 * SCALE, 480 * SCALE, TOUCH.finger, "finger's dot while held");
    expectNoMarkerAt(held, [180, 320], 'while held');
    assert.equal(await stored(TOUCH.keyX), null, 'nothing is saved before the drag ends');

    await touch('touchEnd', []);
    await nextFrames(2);
    const done = await shot();
    expectMarkerAt(done, [90, 480], 'after the drag');
    done.expect(90 * SCALE, 480 * SCALE, TOUCH.marker, 'no dot once the finger is up');
    const view = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY, zoom: window.visualViewport.scale }));
    assert.deepEqual(view, { x: 0, y: 0, zoom: 1 });
  });

  it('saves where the drag ended, as fractions of the screen from the bottom-left', async () => {
    assert.ok(Math.abs((await storedFraction(TOUCH.keyX)) - 90 / 360) < 1.5 / 360);
    assert.ok(Math.abs((await storedFraction(TOUCH.keyY)) - (640 - 480) / 640) < 1.5 / 640);
    assert.equal(await stored(TOUCH.keyDrags), 'i:1');
  });

  it('keeps two fingers apart and moves the marker with the first', async () => {
    await touch('touchStart', [[270, 160], [90, 560]]);
    await nextFrames(1);
    await touch('touchMove', [[250, 200], [120, 560]]);
    await nextFrames(2);
    const image = await shot();
    image.expect(250 * SCALE, 200 * SCALE, TOUCH.finger, "first finger's dot");
    image.expect(120 * SCALE, 560 * SCALE, TOUCH.finger, "second finger's dot");
    expectMarkerAt(image, [250, 200], 'under the first finger');
    expectNoMarkerAt(image, [90, 480], 'two fingers');
    await touch('touchEnd', []);
    await nextFrames(2);
    assert.equal(await stored(TOUCH.keyDrags), 'i:2');
    assert.ok(Math.abs((await storedFraction(TOUCH.keyX)) - 250 / 360) < 1.5 / 360);
  });

  it('pauses and saves when the page is hidden, and goes on when it is shown', async () => {
    await drag([250, 200], [200, 300], { end: false });
    await setHidden(true);
    assert.equal(await page.evaluate(() => window.Module.paused), true);
    // Saved at the pause, before the finger was lifted.
    assert.ok(Math.abs((await storedFraction(TOUCH.keyX)) - 200 / 360) < 1.5 / 360);
    const frozen = await framesDrawn();
    await page.evaluate(() => new Promise((done) => {
      let left = 5;
      const tick = () => (--left === 0 ? done() : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }));
    assert.equal(await framesDrawn(), frozen, 'no frames are stepped while hidden');

    await setHidden(false);
    assert.equal(await page.evaluate(() => window.Module.paused), false);
    await nextFrames(2);
    // Hiding cancelled the press: the rest of that drag moves nothing.
    await touch('touchMove', [[300, 100]]);
    await touch('touchEnd', []);
    await nextFrames(2);
    expectMarkerAt(await shot(), [200, 300], 'after the cancelled drag');
    assert.equal(await stored(TOUCH.keyDrags), 'i:2', 'a cancelled drag is not counted');
  });

  it('draws the marker where it was saved after a reload, even mid-drag', async () => {
    // Leaving the page mid-drag (pagehide) saves too.
    await drag([200, 300], [100, 150], { end: false });
    await page.reload();
    await page.waitForFunction(() => window.Module && window.Module.framesDrawn >= 1, null, { timeout: HANG });
    await nextFrames(2);
    const image = await shot();
    expectMarkerAt(image, [100, 150], 'after the reload');
    expectNoMarkerAt(image, [200, 300], 'after the reload');
    assert.ok(Math.abs((await storedFraction(TOUCH.keyX)) - 100 / 360) < 1.5 / 360);
    assert.ok(Math.abs((await storedFraction(TOUCH.keyY)) - (640 - 150) / 640) < 1.5 / 640);
    assert.equal(await stored(TOUCH.keyDrags), 'i:2');
  });

  it('keeps a portrait column on a wide desktop window and drags with the mouse', async () => {
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: 'block' });
    try {
      const p = await desk.newPage();
      p.on('pageerror', (error) => pageErrors.push(error.message));
      await p.goto(server.url + '?scene=touch-test');
      await p.waitForFunction(() => window.Module && window.Module.framesDrawn >= 2, null, { timeout: HANG });
      const box = await p.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      assert.ok(Math.abs(box.width - (720 * 9) / 16) <= 1 && box.height === 720, `canvas ${box.width}x${box.height}`);
      assert.ok(Math.abs(box.x - (1280 - box.width) / 2) <= 1, `canvas at x ${box.x}`);
      const frames = async (n) => {
        const target = (await p.evaluate(() => window.Module.framesDrawn)) + n;
        await p.waitForFunction((t) => window.Module.framesDrawn >= t, target, { timeout: HANG, polling: 'raf' });
      };
      await p.mouse.move(640, 360);
      await p.mouse.down();
      await frames(1);
      await p.mouse.move(540, 560, { steps: 5 });
      await frames(1);
      await p.mouse.up();
      await frames(2);
      const image = new Shot(PNG.sync.read(await p.screenshot()));
      const half = (TOUCH.markerSize * box.width) / 2;
      image.expect(540 + half * 0.7, 560, TOUCH.marker, 'marker under the released mouse');
      image.expect(540 - half * 0.7, 560, TOUCH.marker, 'marker under the released mouse');
      image.expect(640, 360, TOUCH.background, 'where the marker started');
      image.expect(100, 360, [0x0e / 255, 0x1a / 255, 0x24 / 255], 'the page beside the column');
      const x = Number((await p.evaluate((k) => localStorage.getItem(k), TOUCH.keyX)).slice(2));
      assert.ok(Math.abs(x - (540 - box.x) / box.width) < 1.5 / box.width, `saved x ${x}`);
    } finally {
      await desk.close();
    }
  });

  it('draws the renderer check scene on WebGL 2', async () => {
    const desk = await browser.newContext({ viewport: { width: 540, height: 960 }, serviceWorkers: 'block' });
    try {
      const p = await desk.newPage();
      p.on('pageerror', (error) => pageErrors.push(error.message));
      await p.goto(server.url + '?scene=render-test');
      await p.waitForFunction(() => window.Module && window.Module.framesDrawn >= 3, null, { timeout: HANG });
      const image = new Shot(PNG.sync.read(await p.screenshot()));
      // engine/render/RenderTestScene.h: UI rects from the bottom-left of a 540 x 960 screen.
      // Below the horizon the sky is the horizon's colour.
      image.expect(270, 960 - 830, [0.75, 0.85, 0.95], 'sky');
      image.expect(120, 960 - 880, [0.15, 0.45, 0.95], 'bar fill');
      image.expect(420, 960 - 880, [0.25, 0.25, 0.25], 'bar back');
      // engine/render/ShadingModel.h: linear light, the sky's ambient from above and the sun at 50 degrees.
      const sun = 0.9 * Math.sin((50 * Math.PI) / 180);
      const ambient = [0.40, 0.42, 0.48];
      const ground = [0.30, 0.62, 0.25].map((c, k) => (c ** 2.2 * (ambient[k] + sun)) ** (1 / 2.2));
      image.expect(500, 960 - 400, ground, 'lit ground');
    } finally {
      await desk.close();
    }
  });

  it('caps the canvas of a three-times phone at two device pixels per CSS pixel', async () => {
    const dense = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
      hasTouch: true, isMobile: true });
    try {
      const p = await dense.newPage();
      p.on('pageerror', (error) => pageErrors.push(error.message));
      await p.goto(server.url + '?scene=touch-test');
      await p.waitForFunction(() => window.Module && window.Module.framesDrawn >= 31, null, { timeout: HANG });
      const state = await p.evaluate(() => ({
        canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
        css: [document.getElementById('canvas').clientWidth, document.getElementById('canvas').clientHeight],
        render: window.Module.render,
      }));
      assert.deepEqual(state.canvas, [780, 1688]);
      assert.deepEqual(state.css, [390, 844], 'the page still fills the screen');
      assert.ok(state.render && state.render.shadows, 'the browser draws shadows by default');
    } finally {
      await dense.close();
    }
  });

  it('shows the error line when the game refuses its options', async () => {
    const p = await context.newPage();
    try {
      await p.goto(server.url + '?scene=no-such-scene');
      await p.waitForFunction(() => !document.getElementById('error').hidden, null, { timeout: HANG });
      assert.match(await p.textContent('#error'), /unknown scene 'no-such-scene'/);
      assert.equal(await p.evaluate(() => window.Module.framesDrawn), 0);
    } finally {
      await p.close();
    }
  });

  it('shows the error line when the data file cannot be fetched', async () => {
    const p = await context.newPage();
    try {
      await p.route('**/harvester.data', (route) => route.abort());
      await p.goto(server.url + '?scene=touch-test');
      await p.waitForFunction(() => !document.getElementById('error').hidden, null, { timeout: HANG });
      assert.match(await p.textContent('#error'), /^Loading failed: .*harvester\.data/);
      assert.equal(await p.evaluate(() => document.getElementById('loading').hidden), true);
    } finally {
      await p.close();
    }
  });

  it('raised no page errors', () => {
    assert.deepEqual(pageErrors, []);
  });
});
