// The README's picture of the page: the machine after a purchase (13 x "+", Cola) in headless
// Chromium, the browser's page as large as the window's client area, in the browser's light scheme
// or its dark one. Usage: node screenshot.js SITE_FOLDER OUT.png [light|dark]
'use strict';

const web = require('./browser.js');
const { openMachine, clientArea } = require('./machine.js');

(async () => {
  const [site, out, scheme = 'light'] = process.argv.slice(2);
  const server = await web.serve(site);
  const browser = await web.launch();
  try {
    const { page, problems } = await openMachine(browser, server.url, {
      viewport: clientArea,
      before: (page) => page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
    });
    for (let i = 0; i < 13; ++i)
      await web.click(page, '#B_Plus');
    await web.click(page, '#B_Cola');
    await page.mouse.move(clientArea.width - 1, clientArea.height - 1);
    await page.screenshot({ path: out });
    if (problems.length)
      throw new Error(problems.join('\n'));
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((e) => { console.error(e.message); process.exitCode = 1; });
