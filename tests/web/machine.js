// The machine's page as the page tests meet it: served from the web build, opened in a browser
// set to German, read as a user and a screen reader read it.
'use strict';

const path = require('node:path');
const { before, after } = require('node:test');
const web = require('./browser.js');

// The web build (the preset web).
const build = process.env.MOLVENDRA_WEB_BUILD || path.join(web.root, 'build/web');
const site = path.join(build, 'site');
const testPage = (name) => path.join(build, 'test-pages', name);

// The window's client area: the layout's outer 512 x 356 less the frame and the title bar.
const clientArea = { width: 504, height: 329 };

// The page with the machine shown; `language` is the browser's (navigator.language), `before` what
// is done to the tab before it loads.
async function openMachine(browser, url, options = {}) {
  const language = options.language || 'de-DE';
  const opened = await web.open(browser, url, {
    viewport: options.viewport || clientArea,
    before: async (page) => {
      await setLanguage(page, language);
      if (options.before)
        await options.before(page);
    },
  });
  await shown(opened.page);
  return opened;
}

// The page loaded again in its tab, as the browser's reload does: shown once more from the start.
async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await shown(page);
}

// Until the machine is shown, or its error display.
function shown(page) {
  return page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0
                                    || document.querySelector('.fatal'));
}

// The browser's language as its user sets it: what navigator.language answers from now on.
async function setLanguage(page, language) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setUserAgentOverride', { userAgent: await page.browser().userAgent(), acceptLanguage: language });
}

// What the window shows: the credit box, the tray, which buttons can be pressed, where the focus
// is, and what the screen reader was told last.
function state(page) {
  return page.evaluate(() => {
    const shown = (id) => document.getElementById(id).firstChild.textContent;
    return {
      credit: document.getElementById('E_Geldeinwurf').value,
      tray: ['L_Warensorte', 'L_Preis', 'L_Wechselgeld'].map(shown),
      enabled: Array.from(document.querySelectorAll('.form > button:enabled'), (b) => b.id),
      focus: document.activeElement.id || document.activeElement.tagName,
      said: document.querySelector('[role=status]').textContent.trim(),
    };
  });
}

// Keys as keys.json names them, pressed through the browser's own input: "Ctrl+Shift+Left", the
// modifiers held down in turn, the key pressed, the modifiers let go.
const modifiers = { Shift: 'Shift', Ctrl: 'Control', Alt: 'Alt' };
const keys = { Tab: 'Tab', Enter: 'Enter', Escape: 'Escape', Space: 'Space', Left: 'ArrowLeft',
               Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown' };
async function press(page, stroke) {
  const parts = stroke.split('+');
  const key = keys[parts.pop()];
  const held = parts.map((m) => modifiers[m]);
  if (!key || !held.every(Boolean))
    throw new Error(`not a key of the table: ${stroke}`);
  for (const m of held)
    await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of held.reverse())
    await page.keyboard.up(m);
}

// Another tab in front, and the page again: the window is left and becomes active once more.
async function leaveAndComeBack(browser, page) {
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => !document.hasFocus());
  await page.bringToFront();
  await page.waitForFunction(() => document.hasFocus());
  await other.close();
}

// The site served and a browser launched before a test file's tests, both gone after them: the
// tests open the machine with `served.browser` at `served.url`.
function serveMachine() {
  const served = {};
  before(async () => {
    served.server = await web.serve(site);
    served.url = served.server.url;
    served.browser = await web.launch();
  });
  after(async () => {
    await served.browser?.close();
    await served.server?.stop();
  });
  return served;
}

module.exports = { build, site, testPage, clientArea, openMachine, reload, serveMachine, setLanguage, state, press,
                   leaveAndComeBack };
