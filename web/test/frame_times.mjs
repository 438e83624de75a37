// Measures the browser build as a phone would run it: the page's download
// size after gzip, the time to its first frame on loopback, and the frame
// times while the bot plays a saved game on a given level (by default the
// biggest field of the list a new profile plays: Level_22, 4290 pieces). Chromium runs
// headless with WebGL 2 on SwiftShader (software), so the figures compare
// builds on one machine, not phones.
//
//   node web/test/frame_times.mjs build/web [--level 25] [--seconds 20] [--settle 15]
//        [--width 390] [--height 844] [--scale 3] [--query render-scale=1] [--shot end.png]
//
// Prints one line per figure; exits non-zero when the page fails.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { serveDirectory } from './static_server.mjs';
import { CHROMIUM_ARGS, ensurePackages, findChromium } from './tools.mjs';

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// What a browser downloads to play: the page, the game, its data, and the
// app's files where the build has them.
const PAGE_FILES = ['index.html', 'shell.js', 'shell.css', 'harvester.js', 'harvester.wasm', 'harvester.data',
  'sw.js', 'manifest.webmanifest', 'icon.svg'];

function parseArgs(argv) {
  const options = { dir: path.join(webDir, '..', 'build', 'web'), level: 25, seconds: 20, settle: 15, width: 390,
    height: 844, scale: 3, query: '', shot: '' };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (!arg.startsWith('--')) {
      options.dir = arg;
      continue;
    }
    const key = arg.slice(2);
    const value = argv[++i];
    if (!(key in options) || value === undefined) throw new Error(`unknown or incomplete option ${arg}`);
    options[key] = key === 'query' || key === 'shot' ? value : Number(value);
  }
  options.dir = path.resolve(options.dir);
  return options;
}

function gzippedSize(dir) {
  let raw = 0, packed = 0;
  for (const file of PAGE_FILES) {
    if (!fs.existsSync(path.join(dir, file))) continue;
    const body = fs.readFileSync(path.join(dir, file));
    raw += body.length;
    packed += zlib.gzipSync(body, { level: 9 }).length;
  }
  return { raw, packed };
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const size = gzippedSize(options.dir);
  console.log(`download: ${(size.raw / 1e6).toFixed(2)} MB, ${(size.packed / 1e6).toFixed(2)} MB after gzip -9`);

  ensurePackages(webDir);
  const playwright = await import('playwright-core');
  const server = await serveDirectory(options.dir);
  const browser = await playwright.chromium.launch({ executablePath: findChromium(), headless: true,
    args: CHROMIUM_ARGS });
  try {
    const context = await browser.newContext({ viewport: { width: options.width, height: options.height },
      deviceScaleFactor: options.scale, hasTouch: true, isMobile: true });
    // A saved game on the level, and the moment the loading bar goes (the first frame).
    await context.addInitScript((level) => {
      if (!sessionStorage.getItem('measured')) {
        localStorage.setItem('harvester/Level', 'i:' + level);
        localStorage.setItem('harvester/LevelExcludingBonus', 'i:' + level);
        sessionStorage.setItem('measured', '1');
      }
      document.addEventListener('DOMContentLoaded', () => {
        const loading = document.getElementById('loading');
        new MutationObserver(() => {
          if (loading.hidden && !window.__firstFrameAt) window.__firstFrameAt = performance.now();
        }).observe(loading, { attributes: true });
      });
    }, options.level);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (/Level_Start/.test(message.text())) console.log('game: ' + message.text());
    });
    const query = 'autoplay&seed=1' + (options.query ? '&' + options.query : '');
    await page.goto(server.url + '?' + query);
    await page.waitForFunction(() => window.__firstFrameAt, null, { timeout: 60_000 });
    const first = await page.evaluate(() => window.__firstFrameAt);
    console.log(`first frame: ${(first / 1000).toFixed(2)} s after navigation`);

    await page.waitForTimeout(options.settle * 1000);
    const intervals = await page.evaluate((seconds) => new Promise((resolve) => {
      const out = [];
      let last = 0;
      const end = performance.now() + seconds * 1000;
      function tick(now) {
        if (last) out.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick);
        else resolve(out);
      }
      requestAnimationFrame(tick);
    }), options.seconds);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width,
      document.getElementById('canvas').height]);
    const render = await page.evaluate(() => window.Module.render || null);
    if (options.shot) await page.screenshot({ path: options.shot });
    if (errors.length) throw new Error('page errors: ' + errors.join('; '));
    const sorted = [...intervals].sort((a, b) => a - b);
    const mean = intervals.reduce((a, b) => a + b, 0) / Math.max(1, intervals.length);
    console.log(`canvas: ${canvas[0]}x${canvas[1]} at ${options.width}x${options.height} CSS px, device scale ` +
      `${options.scale}; level ${options.level}; query ?${query}`);
    console.log(`frames: ${intervals.length} in ${options.seconds} s; frame time median ` +
      `${percentile(sorted, 50).toFixed(1)} ms, mean ${mean.toFixed(1)} ms, p90 ${percentile(sorted, 90).toFixed(1)} ` +
      `ms; ${(1000 / mean).toFixed(1)} fps`);
    // Module.render exists from the builds that report it.
    if (render)
      console.log(`renderer: 3D view ${render.viewWidth}x${render.viewHeight} (scale ${render.scale.toFixed(2)}), ` +
        `${render.drawCalls} draw calls + ${render.shadowDrawCalls} shadow, ${render.pieces} pieces drawn, ` +
        `shadows ${render.shadows ? 'on' : 'off'}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error('frame_times: ' + (error && error.message ? error.message : error));
  process.exit(1);
});
