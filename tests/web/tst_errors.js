// The error displays in a page: an error that escapes a click handler in a modal box captioned
// with the application's title, after which the page goes on; an error while the window is created
// in place of the window, with the error's class and message.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./browser.js');
const { testPage, openMachine, state } = require('./machine.js');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser?.close(); });

async function withPage(name, body) {
  const server = await web.serve(testPage(name));
  try {
    const opened = await openMachine(browser, server.url);
    await body(opened);
    await opened.page.close();
  } finally {
    await server.stop();
  }
}

// OK closes the box as a form submission does, after the press.
const closed = (page) => page.waitForFunction(() => !document.querySelector('dialog.messagebox').open);

const box = (page) => page.evaluate(() => {
  const dialog = document.querySelector('dialog.messagebox');
  return dialog && {
    open: dialog.open,
    modal: dialog.matches(':modal'),
    caption: dialog.querySelector('.caption').textContent,
    text: dialog.querySelector('.text').textContent,
    focus: document.activeElement.textContent,
  };
});

test('an error escaping a click handler: a modal box captioned with the title, then the page goes on', async () => {
  await withPage('throwing', async ({ page, problems }) => {
    assert.equal(await box(page), null);
    await web.click(page, '#B_Go');
    assert.deepEqual(await box(page), {
      open: true, modal: true, caption: 'Molvendra', text: 'Der Automat klemmt, Versuch 1.', focus: 'OK',
    });
    // Modal: the window behind takes no click while the box is open, and OK keeps the focus.
    await web.click(page, '#B_Go');
    assert.deepEqual(await box(page), {
      open: true, modal: true, caption: 'Molvendra', text: 'Der Automat klemmt, Versuch 1.', focus: 'OK',
    });
    await page.keyboard.press('Enter');
    await closed(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'B_Go');
    // The page goes on: the next click runs the handler again.
    await page.keyboard.press('Space');
    assert.deepEqual(await box(page), {
      open: true, modal: true, caption: 'Molvendra', text: 'Der Automat klemmt, Versuch 2.', focus: 'OK',
    });
    await web.click(page, 'dialog.messagebox button');
    await closed(page);
    assert.deepEqual(problems, []);
  });
});

test('an error while the window is created: shown in place of the window, with class name and message', async () => {
  await withPage('broken-layout', async ({ page, problems }) => {
    const shown = await page.evaluate(() => {
      const fatal = document.querySelector('.messagebox.fatal');
      return {
        role: fatal.getAttribute('role'),
        caption: fatal.querySelector('.caption').textContent,
        text: fatal.querySelector('.text').textContent,
        forms: document.querySelectorAll('.form').length,
        title: document.title,
      };
    });
    assert.deepEqual(shown, {
      role: 'alertdialog',
      caption: 'Application Error',
      text: 'Exception EComponentError in module Molvendra.\nLayout of TF_Molvendra: TF_Molvendra publishes no member named B_Unknown.',
      forms: 0,
      title: 'Molvendra',
    });
    // What the other builds write to standard error reaches the console, and nothing else does.
    assert.deepEqual(problems.map((p) => p.replace(/ http:\S+$/, '')), [
      'console warn: Application Error',
      'console warn: Exception EComponentError in module Molvendra.',
      'console warn: Layout of TF_Molvendra: TF_Molvendra publishes no member named B_Unknown.',
    ]);
  });
});
