// A static file server for the browser test: serves one folder on a free
// localhost port, with the types the page needs (wasm must be application/wasm
// for streaming compilation). It counts what it is asked for; once stopped it
// answers nothing but 503, and counts what still reaches it, so a test can
// show that a page needed no request at all.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

export async function serveDirectory(root) {
  const base = path.resolve(root);
  const seen = { served: [], whileStopped: [] };
  let stopped = false;
  const server = http.createServer((request, response) => {
    if (stopped) {
      seen.whileStopped.push(request.url);
      response.writeHead(503).end();
      return;
    }
    seen.served.push(request.url);
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      response.writeHead(200, { 'content-type': type, 'cache-control': 'no-store' }).end(body);
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    seen,
    stop: () => { stopped = true; },
    restart: () => { stopped = false; },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
