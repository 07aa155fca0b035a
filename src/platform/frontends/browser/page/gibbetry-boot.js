// SPDX-License-Identifier: GPL-2.0-or-later
// Starts the game on the page, or says in plain words why it cannot: a page opened from a file,
// a browser without WebAssembly, a file of the site missing or wrongly served, a stop inside the
// game, a connection lost; with a Reload button where reloading may help. Once the first picture
// is up the page keeps the site for offline play. A classic script, so that it runs where the
// page's modules cannot (a page opened from a file) and tells which of them did not load or run:
// it imports each module that index.html preloads, each of which exports a mark once it has run
// to its end. Should this script itself not run, failure.css shows a message of its own after a
// few seconds.
'use strict';

// An error whose message is for the visitor, with what went wrong underneath for the console, and
// whether reloading the page may help.
function plainFailure(message, cause, reloadHelps = false) {
  return Object.assign(new Error(message), { cause, reloadHelps });
}

// How long the start waits for a server to say what it sent of a file that did not run.
const ASK_AGAIN_MS = 3000;
// How long the start waits for the page's modules, as long as failure.css waits for this script.
const MODULES_WAIT_MS = 5000;

const GibbetryBoot = {
  SERVE_THE_FOLDER: 'Serve the whole folder that scripts/web built, as it is, and reload the page.',
  CHECK_THE_CONNECTION: 'Check the connection and reload the page.',
  gameScriptRan: false,  // gibbetry.js has asked for its WebAssembly
  shown: false,          // the game's first picture is up

  // Puts the message where "Loading" stood, for good: the game does not start, and no keys are
  // offered for it. The first failure is the one told.
  fail(message, detail, reloadHelps = false) {
    if (detail !== undefined) console.error(detail);
    const box = document.getElementById('loading');
    if (box.className === 'failure') return;
    box.textContent = message;
    box.className = 'failure';
    box.hidden = false;
    box.setAttribute('role', 'alert');
    if (reloadHelps) {
      const reload = document.createElement('button');
      reload.textContent = 'Reload';
      reload.addEventListener('click', () => location.reload());
      box.append(' ', reload);
    }
    document.getElementById('screen').hidden = true;
    document.documentElement.classList.remove('game-up');
    document.documentElement.classList.add('start-failed');
  },

  // A file of the site that did not run, and what the server sent of it, asked for again.
  async failOnFile(name) {
    const broke = 'it stopped arriving partway: the connection was lost', noAnswer = 'the server did not answer';
    const answer = await Promise.race([
      fetch(name, { cache: 'no-store', credentials: 'same-origin' }).then(async (response) => {
        if (!response.ok) return `the server answered ${response.status} ${response.statusText}`;
        const type = response.headers.get('Content-Type') || 'no type';
        const text = await response.text().catch(() => null);
        if (text === null) return broke;
        if (text === '') return 'the server sent it empty';
        if (/^\s*</.test(text)) return 'the server sent a web page in its place';
        if (!/javascript/i.test(type)) return `the server sent it as ${type}, not as JavaScript`;
        return `it arrived (${text.length} characters) but did not run: it is cut short or damaged`;
      }, () => noAnswer),
      new Promise((resolve) => setTimeout(() => resolve('the server did not say what it sent'), ASK_AGAIN_MS)),
    ]);
    const connectionLost = answer === broke || answer === noAnswer;
    this.fail(`Gibbetry could not start: its file ${name} did not load or did not run (${answer}). ` +
              (connectionLost ? this.CHECK_THE_CONNECTION : this.SERVE_THE_FOLDER), undefined, connectionLost);
  },

  async start() {
    document.documentElement.classList.add('starting');  // failure.css's own message is not needed
    if (location.protocol === 'file:') {
      this.fail('Gibbetry cannot start from a file opened in the browser, which will not let the page load its ' +
                'WebAssembly from the disk. Serve the folder over HTTP instead: for example run ' +
                '"python3 -m http.server" in it, or scripts/web --serve, and open http://127.0.0.1:8000/.');
      return;
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      this.fail('Gibbetry needs WebAssembly, which this browser does not offer or has turned off. Open the page in ' +
                'a current Firefox, Chrome, Edge or Safari.');
      return;
    }
    // Everything the game needs at once, side by side: its WebAssembly downloading, the page's
    // modules, the browser's storage opening, and its script.
    // A fault of the game's script once it has asked for its WebAssembly and before the first
    // picture is told as its file's (before, its script's load below tells it; after, a fault
    // stops the game through Module.onAbort).
    window.addEventListener('error', (event) => {
      if (this.gameScriptRan && !this.shown && /\/gibbetry\.js$/.test(event.filename || '')) {
        this.fail(`Gibbetry could not start: its file gibbetry.js stopped with a fault. ${this.SERVE_THE_FOLDER}`, event.error);
      }
    });
    const wasm = this.download('gibbetry.wasm');
    wasm.catch(() => {});  // told when the game asks for it
    const page = await this.importPage();
    if (!page) return;
    page.setStartFailure((message) => this.fail(message, undefined, true));
    page.openStore();
    page.firstPicture.then(() => this.started(page));
    // Read as it arrives, for the bar of its bytes on a slow link, and for its compiling where
    // the server sent it so that it could not be compiled as it streamed in.
    const arrived = wasm.then(({ response }) => response.ok && page.readCounting(response, 'Downloading the game'));
    arrived.catch(() => {});  // told when the game asks for it
    const Module = page.Module;
    Module.instantiateWasm = (imports, receive) => {
      this.gameScriptRan = true;
      this.instantiate('gibbetry.wasm', wasm, arrived, imports, Module.buildVersion || 'none').then(
        (instance) => receive(instance), (failure) => this.fail(failure.message, failure.cause, failure.reloadHelps));
      return {};
    };
    Module.onAbort = (what) => this.fail('The game stopped because of a fault inside it. Reload the page to ' +
                                         'play again.', what, true);
    const script = document.createElement('script');
    script.src = 'gibbetry.js';
    script.onerror = () => this.failOnFile('gibbetry.js');
    // Loaded but never asking for its WebAssembly: empty, cut short, a page of error, or throwing.
    script.onload = () => { if (!this.gameScriptRan) this.failOnFile('gibbetry.js'); };
    document.body.appendChild(script);
  },

  // The page's modules, as index.html lists them for the browser to fetch at once (each after
  // those it imports, the page itself last): the page's exports once every one has run to its
  // end, else null, with the first that did not, or had not arrived in time, named. A module
  // that imports one that failed fails too, but comes after it.
  async importPage() {
    const links = [...document.querySelectorAll('link[rel="modulepreload"]')];
    const imported = links.map(() => null);
    const importing = links.map((link, at) => import(link.href).then((exports) => { imported[at] = { exports }; },
                                                                     (failure) => { imported[at] = { failure }; }));
    await Promise.race([Promise.all(importing), new Promise((resolve) => setTimeout(resolve, MODULES_WAIT_MS))]);
    const broken = imported.findIndex((result) => !result || !result.exports || result.exports.ranToItsEnd !== true);
    if (broken < 0) return imported[imported.length - 1].exports;
    const name = links[broken].getAttribute('href');
    if (!imported[broken]) {
      this.fail(`Gibbetry could not start: its file ${name} has not arrived in ${MODULES_WAIT_MS / 1000} seconds. ` +
                'Check the connection and reload the page; should this message stay, serve the whole folder ' +
                'that scripts/web built, as it is.', undefined, true);
      return null;
    }
    if (imported[broken].failure) console.error(imported[broken].failure);
    this.failOnFile(name);
    return null;
  },

  // Fetches the game's WebAssembly and, where the server names its type, compiles it as it
  // streams in (which also lets the browser keep the compiled code for later visits).
  download(name) {
    return fetch(name, { credentials: 'same-origin' }).then((response) => {
      const streams = response.ok && response.headers.get('Content-Type') === 'application/wasm';
      return { response, compiled: streams ? WebAssembly.compileStreaming(response.clone()).catch(() => null) : null };
    }, (failure) => {
      throw plainFailure(`Gibbetry could not load its file ${name}: the server did not answer. ` +
                         this.CHECK_THE_CONNECTION, failure, true);
    });
  },

  // The game's instance of the WebAssembly, once the game's script gives its imports and says its
  // version (`expected`); a missing file, one that is not WebAssembly (a server's page of error,
  // say), and one of another version than the game's script (a site deployed in part) get a
  // message, as does one whose download broke off. scripts/web writes one version into both files.
  async instantiate(name, download, arrived, imports, expected) {
    const { response, compiled } = await download;
    if (!response.ok) {
      throw plainFailure(`Gibbetry could not load its file ${name} (the server answered ${response.status} ` +
                         `${response.statusText}). ${this.SERVE_THE_FOLDER}`);
    }
    const damaged = (failure) => plainFailure(`Gibbetry's file ${name} is damaged or from another version of the ` +
                                              `site. ${this.SERVE_THE_FOLDER}`, failure);
    let module = await compiled;
    if (!module) {
      const bytes = await arrived.catch((failure) => {
        throw plainFailure(`Gibbetry's file ${name} stopped arriving partway: the connection was lost. ` +
                           this.CHECK_THE_CONNECTION, failure, true);
      });
      const WASM_MAGIC = [0x00, 0x61, 0x73, 0x6D];
      if (!WASM_MAGIC.every((byte, at) => bytes[at] === byte)) {
        const type = response.headers.get('Content-Type') || 'no type';
        throw plainFailure(`Gibbetry's file ${name} did not arrive as WebAssembly (the server sent ${bytes.length} ` +
                           `bytes of ${type}). ${this.SERVE_THE_FOLDER}`);
      }
      module = await WebAssembly.compile(bytes).catch((failure) => { throw damaged(failure); });
    }
    const [section] = WebAssembly.Module.customSections(module, 'gibbetry-version');
    const version = section ? new TextDecoder().decode(section) : 'none';
    if (version !== expected) {
      throw plainFailure(`Gibbetry's files gibbetry.js and ${name} are of two versions of the site (${expected} and ` +
                         `${version}): the site is being deployed anew, or was deployed in part. Reload the page in ` +
                         'a minute; should this message stay, serve the whole folder that scripts/web built, as it is.',
                         undefined, true);
    }
    try {
      return await WebAssembly.instantiate(module, imports);
    } catch (failure) {
      throw damaged(failure);
    }
  },

  // The first picture is up: the game runs, and the site is kept for offline play from here on
  // (not before, so that its files are not fetched twice while the page starts).
  started(page) {
    this.shown = true;
    document.documentElement.classList.add('game-up');
    page.keepForOffline();
  },
};

GibbetryBoot.start();
