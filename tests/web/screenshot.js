// The README's picture of the page: the machine after a purchase (13 x "+", Cola) in headless
// Chromium, the browser's page as large as the window's client area, in the browser's light scheme
// or its dark one, or on a phone held upright (360 x 740, by taps).
// Usage: node screenshot.js SITE_FOLDER OUT.png [light|dark|phone]
'use strict';

const web = require('./browser.js');
const { openMachine, clientArea } = require('./machine.js');

(async () => {
  const [site, out, scheme = 'light'] = process.argv.slice(2);
  const server = await web.serve(site);
  const browser = await web.launch();
  try {
    const phone = scheme === 'phone';
    const viewport = phone ? { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 1 } : clientArea;
    const { page, problems } = await openMachine(browser, server.url, {
      viewport,
      before: (page) => page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: phone ? 'light' : scheme }]),
    });
    const press = async (id) => {
      if (!phone)
        return web.click(page, id);
      const r = await web.rect(page, id);
      await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
    };
    for (let i = 0; i < 13; ++i)
      await press('#B_Plus');
    await press('#B_Cola');
    if (!phone)
      await page.mouse.move(clientArea.width - 1, clientArea.height - 1);
    await page.screenshot({ path: out });
    if (problems.length)
      throw new Error(problems.join('\n'));
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((e) => { console.error(e.message); process.exitCode = 1; });
