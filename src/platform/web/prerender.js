// Draws the window into the page at build time: runs the built program (Molvendra.js and .wasm)
// under node on a small document of its own, lets it build its window as it does in the browser,
// and writes what it built into the page, so that the browser shows the window's frame, background,
// controls and texts before the program has loaded, on a phone held upright in the arrangement the
// program gives it there. The controls' places, fonts and colours become rules of the style sheet,
// bound to the drawn window alone (the page's policy allows no style in the markup); the program,
// once it runs, takes the drawn elements over as its own (WebForm.cpp, WebControls.cpp), and with
// them every style of theirs, which the rules then no longer touch.
//
//   node prerender.js FOLDER PAGE STYLE METRICS
//
// FOLDER holds the built program; PAGE and STYLE are the page and the style sheet to draw into,
// written into FOLDER as index.html and molvendra.css; METRICS the fonts' metrics (page-assets.py
// metrics), by which text is measured as the browser sets it. A program that shows no window (an
// error in its layout) leaves the page as it is.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const [folder, pageFile, styleFile, metricsFile] = process.argv.slice(2);
const faces = JSON.parse(fs.readFileSync(metricsFile, 'utf8'));

// One line of `text` in a CSS font as the program writes it ('bold 16px "Arial"'): its advance
// width with the fonts' kerning, and the height of a line of "normal" line height, whose ascent,
// descent and gap the browser rounds each to a whole pixel.
function face(font) {
  const parts = /^(bold )?(\d+)px "Arial"$/.exec(font);
  if (!parts)
    throw new Error(`a font the page's own fonts do not have: ${font}`);
  return { metrics: faces[parts[1] ? 'bold' : 'normal'], size: Number(parts[2]) };
}
function textWidth(font, text) {
  const { metrics, size } = face(font);
  let units = 0;
  const characters = Array.from(text);
  characters.forEach((c, i) => {
    if (!(c in metrics.advances))
      throw new Error(`a character the page's fonts do not have: ${c}`);
    units += metrics.advances[c] + (metrics.kerning[c + (characters[i + 1] || '')] || 0);
  });
  return units * size / metrics.unitsPerEm;
}
function lineHeight(font) {
  const { metrics, size } = face(font);
  const px = (units) => Math.round(units * size / metrics.unitsPerEm);
  return px(metrics.ascent) + px(metrics.descent) + px(metrics.lineGap);
}

// The document, as far as the web platform uses it.
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
function styleOf() {
  const properties = new Map();
  const target = {
    setProperty(name, value) {
      if (value === '' || value === null)
        properties.delete(name);
      else
        properties.set(name, String(value));
    },
    getPropertyValue: (name) => properties.get(name) || '',
    get length() { return properties.size; },
    item: (i) => [...properties.keys()][i],
    entries: () => [...properties],
  };
  return new Proxy(target, {
    get: (t, name) => (name in t ? t[name] : t.getPropertyValue(kebab(name))),
    set: (t, name, value) => { t.setProperty(kebab(name), value); return true; },
  });
}

class Node {
  constructor(tag) {
    this.tagName = tag.toUpperCase();
    this.attributes = new Map();
    this.childNodes = [];
    this.parentNode = null;
    this.style = styleOf();
    this.classList = {
      contains: (c) => this.className.split(' ').includes(c),
      add: (c) => this.classList.toggle(c, true),
      remove: (c) => this.classList.toggle(c, false),
      toggle: (c, on = !this.classList.contains(c)) => {
        const list = this.className.split(' ').filter((n) => n && n !== c);
        this.className = (on ? [...list, c] : list).join(' ');
        return on;
      },
    };
  }
  get className() { return this.attributes.get('class') || ''; }
  set className(value) { this.setAttribute('class', value); }
  get id() { return this.attributes.get('id') || ''; }
  set id(value) { this.setAttribute('id', value); }
  get disabled() { return this.attributes.has('disabled'); }
  set disabled(on) { on ? this.setAttribute('disabled', '') : this.removeAttribute('disabled'); }
  get value() { return this.attributes.get('value') || ''; }
  set value(text) { this.setAttribute('value', text); }
  get localName() { return this.tagName.toLowerCase(); }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  removeAttribute(name) { this.attributes.delete(name); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  getAttributeNames() { return [...this.attributes.keys()]; }
  replaceChild(fresh, old) {
    fresh.remove();
    this.childNodes[this.childNodes.indexOf(old)] = fresh;
    fresh.parentNode = this;
    old.parentNode = null;
  }
  get firstChild() { return this.childNodes[0] || null; }
  get textContent() { return this.childNodes.map((c) => (typeof c === 'string' ? c : c.textContent)).join(''); }
  set textContent(text) { this.childNodes = text === '' ? [] : [String(text)]; }
  set innerHTML(html) { throw new Error('markup written by the program cannot be drawn ahead'); }
  append(...nodes) {
    for (const node of nodes) {
      node.remove?.();
      node.parentNode = this;
      this.childNodes.push(node);
    }
  }
  remove() {
    if (this.parentNode)
      this.parentNode.childNodes = this.parentNode.childNodes.filter((c) => c !== this);
    this.parentNode = null;
  }
  contains(node) {
    for (; node; node = node.parentNode)
      if (node === this)
        return true;
    return false;
  }
  get children() { return this.childNodes.filter((c) => typeof c !== 'string'); }
  // Selectors of a tag, classes and an attribute, as the platform asks for them.
  matches(selector) {
    const parts = /^([a-z]*)((?:\.[\w-]+)*)(?:\[([\w-]+)\])?$/.exec(selector);
    if (!parts)
      throw new Error(`a selector this document cannot answer: ${selector}`);
    const [, tag, classes, attribute] = parts;
    return (!tag || this.tagName === tag.toUpperCase()) && classes.split('.').every((c) => !c || this.classList.contains(c))
           && (!attribute || this.attributes.has(attribute));
  }
  querySelectorAll(selector) {
    const found = [];
    const walk = (node) => node.children.forEach((c) => { if (c.matches(selector)) found.push(c); walk(c); });
    walk(this);
    found.item = (i) => found[i];
    return found;
  }
  querySelector(selector) { return this.querySelectorAll(selector)[0] || null; }
  addEventListener() {}
  focus() {}
  blur() {}
  getBoundingClientRect() {
    const height = this.style.font ? lineHeight(this.style.font) : 0;
    return { left: 0, top: 0, width: 0, height };
  }
  getContext() {
    let font = '10px sans-serif';
    return {
      get font() { return font; },
      set font(value) { font = value; },
      measureText: (text) => ({ width: textWidth(font, text) }),
    };
  }
}

// The program run on a document of its own, in a page `wider` pixels wider than the window's
// content (and exactly as high): resolves to the document once the window was shown, or to null
// when it failed (an error escaped its start, or it aborted). The document's resize(width, height)
// gives the page that size from then on, as a browser tells the program of it.
function run(wider) {
  const body = new Node('body');
  const root = new Node('html');
  root.append(body);
  const contentSize = (property) => {
    const form = body.querySelector('main');
    return form ? parseInt(form.style.getPropertyValue(property), 10) || 0 : 0;
  };
  let size = null;
  Object.defineProperty(root, 'clientWidth', { get: () => (size ? size.width : contentSize('min-width') + wider) });
  Object.defineProperty(root, 'clientHeight', { get: () => (size ? size.height : contentSize('min-height')) });
  const marks = [];
  const observers = [];
  const document = {
    title: '',
    body,
    documentElement: root,
    activeElement: body,
    currentScript: { src: 'https://page.invalid/Molvendra.js' },
    fonts: { load: () => Promise.resolve([]) },
    createElement: (tag) => new Node(tag),
    querySelector: (selector) => root.querySelector(selector),
    querySelectorAll: (selector) => root.querySelectorAll(selector),
    addEventListener() {},
    removeEventListener() {},
    hasFocus: () => false,
    resize(width, height) {
      size = { width, height };
      observers.forEach((f) => f());
    },
  };
  return new Promise((resolve) => {
    const failed = () => resolve(null);
    const context = {
      document,
      navigator: { language: 'de' },
      location: { protocol: 'https:', pathname: '/', href: 'https://page.invalid/' },
      performance: { mark: (name) => marks.push(name), now: () => 0 },
      ResizeObserver: class { constructor(f) { observers.push(f); } observe() {} },
      requestAnimationFrame: (f) => setTimeout(f),
      Module: { wasmBinary: fs.readFileSync(path.join(folder, 'Molvendra.wasm')), onAbort: failed },
      addEventListener() {},
      removeEventListener() {},
      console, setTimeout, clearTimeout, URL, TextDecoder, Intl,
    };
    context.window = context;
    context.self = context;
    vm.createContext(context);
    process.once('unhandledRejection', failed);
    vm.runInContext(fs.readFileSync(path.join(folder, 'Molvendra.js'), 'utf8'), context, { filename: 'Molvendra.js' });
    const poll = () => (marks.includes('molvendra-shown') ? resolve(document) : setTimeout(poll, 1));
    poll();
  });
}

// The drawn window's markup and its rules, from what the program built.
function escape(text, quote) {
  const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return quote ? escaped.replace(/"/g, '&quot;') : escaped;
}
function markup(node) {
  if (typeof node === 'string')
    return escape(node, false);
  const tag = node.tagName.toLowerCase();
  const attributes = [...node.attributes].map(([n, v]) => (v === '' && n === 'disabled' ? ` ${n}` : ` ${n}="${escape(v, true)}"`));
  const inner = node.childNodes.map(markup).join('');
  return `<${tag}${attributes.join('')}>${tag === 'input' ? '' : `${inner}</${tag}>`}`;
}
// The style of every drawn control as rules: what the program set alike in a page of the window's
// width and in a wider one as it is, and what grew with the page's width (a control aligned to the
// window's edges) as that much less than the form's width, which is the page's, or the window's
// content where the page is narrower.
function rules(narrow, wide, wider) {
  const css = [];
  const declarations = (at, beside) => {
    const other = new Map(beside.style.entries());
    return at.style.entries().map(([n, v]) => {
      if (/[{};<>]/.test(v))
        throw new Error(`a style value that cannot go into a rule: ${n}: ${v}`);
      const w = other.get(n);
      if (w !== v) {
        const [a, b] = [v, w].map((x) => /^(-?\d+)px$/.exec(x || '')?.[1]);
        if (a === undefined || b === undefined || Number(b) - Number(a) !== wider || !['left', 'width'].includes(n))
          throw new Error(`${at.id}'s ${n} is ${v} in one page and ${w} in another, wider one`);
        const form = parseInt(narrow.body.querySelector('main').style.getPropertyValue('min-width'), 10);
        v = `calc(100% - ${form - Number(a)}px)`;
      }
      return `${n}: ${v};`;
    }).join(' ');
  };
  const add = (selector, at, beside) => {
    const text = declarations(at, beside);
    if (text)
      css.push(`${selector} { ${text} }`);
  };
  const [form, other] = [narrow, wide].map((d) => d.body.querySelector('main'));
  add('body:has(> .form.prerendered)', narrow.body, wide.body);
  add(`#${form.id}.prerendered`, form, other);
  form.children.forEach((control, i) => {
    const beside = other.children[i];
    if (control.style.entries().length && !/^[A-Za-z_][\w-]*$/.test(control.id))
      throw new Error(`a control without a name that a rule can find: ${markup(control)}`);
    if (!beside || beside.id !== control.id)
      throw new Error(`the window has other controls in a wider page than ${control.id}`);
    add(`.form.prerendered > #${control.id}`, control, beside);
    for (const part of control.children)
      if (part.style.entries().length)
        throw new Error(`a part of ${control.id} with a style of its own`);
  });
  return css.join('\n');
}

// The drawn window fitted to a page smaller than it, as the program fits it: shrunk as one by the
// smaller of the page's width and height to the window's, at the first paint. Steps of 8 pixels
// where a browser cannot divide a length by a length, and exactly where it can.
function fitted(narrow) {
  const form = narrow.body.querySelector('main');
  const [width, height] = ['min-width', 'min-height'].map((n) => parseInt(form.style.getPropertyValue(n), 10));
  if (!(width > 0 && height > 0))
    throw new Error('the drawn window has no size');
  const css = [];
  const selector = `#${form.id}.prerendered`;
  for (let w = width - 1; w >= 96; w -= 8)
    css.push(`@media (max-width: ${w}px) { ${selector} { zoom: ${Math.floor((w - 7) / width * 1000) / 1000}; } }`);
  css.push(`@media (max-width: ${width - 1}px), (max-height: ${height - 1}px) { ${selector} { zoom: min(1, calc(100vw / ${width}px), calc(100vh / ${height}px)); } }`);
  return css.join('\n');
}

// The drawn window on a phone held upright, as the program arranges it there (its columns one
// above the other, scaled to the page's width): the arrangement depends on the page's width alone
// where the page is high enough for it, so the program is shown pages of every width it stacks at
// down to `narrowest`, each four times as high as wide, and every run of widths with the same
// arrangement becomes rules for those widths, each band's after the wider one's and only where
// they differ. The zoom is the program's: the stacked window's width to the page's, or its height
// to the page's where the page is lower. A lower page than the arrangement needs gets the rows
// closer by the program once it runs; its drawn window is that of its width, shrunk to fit.
function upright(narrow, stacked, narrowest) {
  const form = narrow.body.querySelector('main');
  const selector = `#${form.id}.prerendered`;
  const designed = parseInt(form.style.getPropertyValue('min-width'), 10);
  const sameAs = (a, b) => [...a].every(([k, v]) => JSON.stringify([...v].filter(([n]) => n !== 'zoom'))
                                                      === JSON.stringify([...b.get(k)].filter(([n]) => n !== 'zoom')));
  const bands = [];
  for (let width = designed - 1; width >= narrowest; --width) {
    stacked.resize(width, 4 * width);
    const at = stacked.body.querySelector('main');
    if (markup(at) !== markup(form))
      throw new Error(`the window upright, ${width} wide, has other elements than at its own width`);
    const styles = new Map([[selector, new Map(at.style.entries().filter(([n]) => n !== 'zoom'))],
                            ...at.children.map((c) => [`.form.prerendered > #${c.id}`, new Map(c.style.entries())])]);
    const zoom = Number(at.style.getPropertyValue('zoom'));
    const band = bands[bands.length - 1];
    if (band && sameAs(styles, band.styles))
      band.from = width;
    else
      bands.push({ from: width, to: width, styles, zooms: [] });
    bands[bands.length - 1].zooms.push([width, zoom]);
  }
  const base = new Map([[selector, new Map(form.style.entries())],
                        ...form.children.map((c) => [`.form.prerendered > #${c.id}`, new Map(c.style.entries())])]);
  // A layout without two columns keeps its places upright, shrunk as on any small page; one too
  // narrow for a page to be narrower is never stacked.
  if (!bands.length || (bands.length === 1 && sameAs(bands[0].styles, base)))
    return '';
  // The room the program leaves below the stacked window, from a page too low for it.
  stacked.resize(designed - 1, designed);
  const low = stacked.body.querySelector('main').style;
  const lowZoom = Number(low.getPropertyValue('zoom'));
  const margin = Math.floor(designed / lowZoom) - parseInt(low.getPropertyValue('min-height'), 10);
  if (!(margin >= 0 && lowZoom < (designed - 1) / Math.round(bands[0].to / bands[0].zooms[0][1])))
    throw new Error(`the window upright in a page too low for it is zoomed by ${lowZoom}, not to the page's height`);
  const css = [];
  let before = base;
  for (const band of bands) {
    // The stacked window's width, of which the program's zoom is the page's width, to a thousandth.
    const [[, zoom]] = band.zooms;
    const extent = Math.round(band.to / zoom);
    for (const [width, z] of band.zooms)
      if (Math.floor(width / extent * 1000) / 1000 !== z)
        throw new Error(`the window upright, ${width} wide, is zoomed by ${z}, not to a width of ${extent}`);
    const height = parseInt(band.styles.get(selector).get('min-height'), 10) + margin;
    const rules = [];
    for (const [key, style] of band.styles) {
      const was = before.get(key);
      for (const n of was.keys())
        if (!style.has(n))
          throw new Error(`${key}'s ${n} is set at the window's own width and not upright`);
      const changed = [...style].filter(([n, v]) => was.get(n) !== v);
      if (key === selector)
        changed.push(['zoom', Math.floor(band.from / extent * 1000) / 1000],
                     ['zoom', `min(calc(100vw / ${extent}px), calc(100vh / ${height}px))`]);
      for (const [n, v] of changed)
        if (/[{};<>]/.test(String(v)))
          throw new Error(`a style value that cannot go into a rule: ${n}: ${v}`);
      if (changed.length)
        rules.push(`${key} { ${changed.map(([n, v]) => `${n}: ${v};`).join(' ')} }`);
    }
    css.push(`@media (width < ${band.to + 1}px) and (aspect-ratio < 1) {\n${rules.join('\n')}\n}`);
    before = band.styles;
  }
  return css.join('\n');
}

function write(page, style) {
  fs.writeFileSync(path.join(folder, 'index.html'), page);
  fs.writeFileSync(path.join(folder, 'molvendra.css'), style);
}

const page = fs.readFileSync(pageFile, 'utf8');
const style = fs.readFileSync(styleFile, 'utf8');

// A page as wide as the window's content, and one this much wider; upright pages drawn ahead down
// to this width.
const wider = 1000;
const narrowest = 320;
const timeout = setTimeout(() => { console.error('prerender: the program neither showed a window nor failed in 30 s'); process.exit(1); }, 30000);
(async () => {
  const narrow = await run(0);
  const wide = narrow && await run(wider);
  const stacked = wide && await run(0);
  clearTimeout(timeout);
  const form = narrow?.body.querySelector('main');
  if (!form || !stacked) {
    console.log(`prerender: ${folder}: the program shows no window; the page is left without one`);
    write(page, style);
    return;
  }
  // Before the page's footer, the link to the licences, which is read after the window.
  const before = ['\n<footer', '\n</body>'].find((line) => page.includes(line));
  if (!before)
    throw new Error(`${pageFile}: no </body> line to draw the window before`);
  const drawn = `${rules(narrow, wide, wider)}\n${fitted(narrow)}\n${upright(narrow, stacked, narrowest)}`;
  form.classList.add('prerendered');
  // Busy until the program runs: a screen reader tells its user so.
  form.setAttribute('aria-busy', 'true');
  const out = page.replace(before, `\n${markup(form)}${before}`)
    .replace(/<title>[^<]*<\/title>/, `<title>${escape(narrow.title, false)}</title>`);
  write(out, `${style}\n/* The window as the program shows it at start, until the program takes it over. */\n${drawn}\n`);
})().then(() => process.exit(0), (e) => { console.error(`prerender: ${e.stack || e}`); process.exit(1); });
