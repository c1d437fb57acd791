// What the web tests share: a folder served on 127.0.0.1 by scripts/serve-web.sh on a free port,
// the system's Chromium headless through puppeteer-core, and every problem a page reports: console
// errors and warnings, uncaught exceptions, failed requests and answers of 400 and above.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const wait = 30000;  // for what a test waits for: a busy two-core machine is slow, never this slow

// Chromium from the setting MOLVENDRA_CHROMIUM, else the first on PATH.
function chromium() {
  if (process.env.MOLVENDRA_CHROMIUM)
    return process.env.MOLVENDRA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
      }
    }
  throw new Error('no chromium on PATH; set MOLVENDRA_CHROMIUM to a Chromium to use');
}

// Serves `folder` on `port` (0: a free one); resolves to { url, stop() } once the server has named
// its port.
function serve(folder, port = 0) {
  const server = spawn(path.join(root, 'scripts/serve-web.sh'), [String(port), folder],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  server.stderr.on('data', (d) => { log += d; });
  const stopped = new Promise((resolve) => server.once('exit', resolve));
  const running = () => server.exitCode === null && server.signalCode === null;
  const stop = async () => {
    if (running())
      process.kill(server.pid, 'SIGTERM');
    await stopped;
  };
  // A test that ends early leaves no server behind.
  process.once('exit', () => { if (running()) process.kill(server.pid, 'SIGTERM'); });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => { stop(); reject(new Error(`no server after ${wait} ms: ${out}${log}`)); }, wait);
    server.stdout.on('data', (d) => {
      out += d;
      const port = /port (\d+)/.exec(out);
      if (port) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop, log: () => log, pid: server.pid });
      }
    });
    server.once('exit', (code) => { clearTimeout(timer); reject(new Error(`server ended with ${code}: ${out}${log}`)); });
  });
}

// Chromium headless with a fresh profile and no connection of its own to the outside; as root
// without its sandbox, which it refuses to start in there.
function launch(options = {}) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', ...(options.args || [])];
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium(), headless: true, args, timeout: wait,
                            protocolTimeout: wait * 4, defaultViewport: options.viewport || null });
}

// A new tab that records every problem; `problems` lists them as text.
async function open(browser, url, options = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(wait);
  if (options.viewport)
    await page.setViewport(options.viewport);
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning')
      problems.push(`console ${m.type()}: ${m.text()} ${m.location()?.url || ''}`.trim());
  });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  if (options.before)
    await options.before(page);
  await page.goto(url, { waitUntil: 'load' });
  return { page, problems };
}

// The rectangle of the element that `selector` finds, in CSS pixels of the page's top-left corner
// (scrolling included), rounded to 1/64 pixel as layout works.
async function rect(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    const q = (v) => Math.round(v * 64) / 64;
    return { left: q(r.left + scrollX), top: q(r.top + scrollY), width: q(r.width), height: q(r.height) };
  });
}

// A left click by the mouse in the middle of the element, as a user gives it.
async function click(page, selector) {
  const r = await page.$eval(selector, (e) => {
    const b = e.getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  });
  await page.mouse.click(r.x, r.y);
}

// Colours of a PNG at the points given, read by decoding it in the browser: [[r, g, b], ...].
async function colours(browser, png, points) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data, points) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
    }, Buffer.from(png).toString('base64'), points);
  } finally {
    await page.close();
  }
}

// The width and height of a PNG, from its header.
function pngSize(png) {
  const b = Buffer.from(png);
  return { width: b.readUInt32BE(16), height: b.readUInt32BE(20) };
}

module.exports = { root, wait, chromium, serve, launch, open, rect, click, colours, pngSize };
