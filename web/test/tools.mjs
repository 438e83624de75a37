// What the browser test needs from the machine: its npm packages (installed
// with `npm ci` when missing or out of date), and a Chromium to drive.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// Installs web/'s packages unless the installed set matches package-lock.json.
export function ensurePackages(webDir) {
  const lock = path.join(webDir, 'package-lock.json');
  const stamp = path.join(webDir, 'node_modules', '.harvester-installed-lock');
  const wanted = fs.readFileSync(lock, 'utf8');
  if (fs.existsSync(stamp) && fs.readFileSync(stamp, 'utf8') === wanted) return;
  const run = spawnSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: webDir, stdio: ['ignore', 'inherit', 'inherit'] });
  if (run.error) throw new Error(`npm cannot be run (${run.error.message}): run tools/deps.sh`);
  if (run.status !== 0) throw new Error(`npm ci in ${webDir} failed with ${run.status}`);
  fs.writeFileSync(stamp, wanted);
}

// $HARVESTER_CHROMIUM, or the first Chromium on PATH.
export function findChromium() {
  const chosen = process.env.HARVESTER_CHROMIUM;
  if (chosen) {
    if (!isExecutable(chosen)) throw new Error(`HARVESTER_CHROMIUM=${chosen} is not an executable`);
    return chosen;
  }
  const names = ['chromium', 'chromium-browser', 'google-chrome-stable', 'google-chrome'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (dir && isExecutable(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (nor HARVESTER_CHROMIUM set): run tools/deps.sh');
}

function isExecutable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// WebGL 2 on SwiftShader with no GPU, and no calls out to the network
// (this machine has none). Playwright makes a fresh profile folder itself.
export const CHROMIUM_ARGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
];
