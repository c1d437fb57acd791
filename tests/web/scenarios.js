// The machine's facts as every platform's tests read them (tests/scenarios): the window's controls,
// the purchase table, the behaviour table with what a screen reader is told.
'use strict';

const path = require('node:path');

const folder = path.join(__dirname, '..', 'scenarios');
const window = require(path.join(folder, 'window.json'));
const purchases = require(path.join(folder, 'purchases.json'));
const behaviour = require(path.join(folder, 'behaviour.json'));

function found(list, what, test) {
  const item = list.find(test);
  if (!item)
    throw new Error(`no ${what} in tests/scenarios`);
  return item;
}

// A control of the window by its name.
const control = (name) => found(window.controls, `control ${name}`, (c) => c.name === name);
// A control's rectangle at 96 dpi as the page tests compare one.
const rect = (name) => { const [left, top, width, height] = control(name).rect; return { left, top, width, height }; };
// The drink that the button sells.
const drink = (button) => found(purchases.drinks, `drink of ${button}`, (d) => d.button === button);
// The one message of the last click of the behaviour row named so.
function said(row) {
  const messages = found(behaviour.rows, `row "${row}"`, (r) => r.name === row && r.said).said;
  if (messages.length !== 1)
    throw new Error(`the row "${row}" says ${messages.length} messages`);
  return messages[0];
}

module.exports = { window, purchases, behaviour, control, rect, drink, said };
