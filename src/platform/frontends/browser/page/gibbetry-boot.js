// SPDX-License-Identifier: GPL-2.0-or-later
// Starts the game on the page, or says in plain words why it cannot: a page opened from a file,
// a browser without WebAssembly, a file of the site missing or wrongly served, a stop inside the
// game. Once the first picture is up it registers the service worker that keeps the site for
// offline play. Runs after gibbetry-page.js, which defines Module and GibbetryPage.
'use strict';

// An error whose message is for the visitor, with what went wrong underneath for the console.
function plainFailure(message, cause) {
  return Object.assign(new Error(message), { cause });
}

const GibbetryBoot = {
  SERVE_THE_FOLDER: 'Serve the whole folder that scripts/web built, as it is, and reload the page.',

  // Puts the message where "Loading" stood, for good: the game does not start.
  fail(message, detail) {
    if (detail !== undefined) console.error(detail);
    const box = document.getElementById('loading');
    box.textContent = message;
    box.className = 'failure';
    box.hidden = false;
    box.setAttribute('role', 'alert');
    document.getElementById('screen').hidden = true;
  },

  start() {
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
    // Everything the game needs at once, side by side: its WebAssembly downloading, the
    // browser's storage opening, and its script.
    const wasm = this.download('gibbetry.wasm');
    GibbetryPage.openStore();
    Module.instantiateWasm = (imports, receive) => {
      this.instantiate('gibbetry.wasm', wasm, imports).then((instance) => receive(instance), (failure) => {
        this.fail(failure.message, failure.cause);
      });
      return {};
    };
    Module.onAbort = (what) => this.fail('The game stopped because of a fault inside it. Reload the page to ' +
                                         'play again.', what);
    const script = document.createElement('script');
    script.src = 'gibbetry.js';
    script.onerror = () => this.fail(`Gibbetry could not load its file gibbetry.js. ${this.SERVE_THE_FOLDER}`);
    document.body.appendChild(script);
  },

  // Fetches the game's WebAssembly and, where the server names its type, compiles it as it
  // streams in (which also lets the browser keep the compiled code for later visits).
  download(name) {
    return fetch(name, { credentials: 'same-origin' }).then((response) => {
      const streams = response.ok && response.headers.get('Content-Type') === 'application/wasm';
      return { response, compiled: streams ? WebAssembly.compileStreaming(response.clone()).catch(() => null) : null };
    }, (failure) => {
      throw plainFailure(`Gibbetry could not load its file ${name}: the server did not answer. Check the ` +
                         'connection and reload the page.', failure);
    });
  },

  // The game's instance of the WebAssembly, once the game's script gives its imports; a missing
  // file or one that is not WebAssembly (a server's page of error, say) gets a message.
  async instantiate(name, download, imports) {
    const { response, compiled } = await download;
    if (!response.ok) {
      throw plainFailure(`Gibbetry could not load its file ${name} (the server answered ${response.status} ` +
                         `${response.statusText}). ${this.SERVE_THE_FOLDER}`);
    }
    const module = await compiled;
    if (module) return WebAssembly.instantiate(module, imports);
    const bytes = new Uint8Array(await response.arrayBuffer());
    const WASM_MAGIC = [0x00, 0x61, 0x73, 0x6D];
    if (!WASM_MAGIC.every((byte, at) => bytes[at] === byte)) {
      const type = response.headers.get('Content-Type') || 'no type';
      throw plainFailure(`Gibbetry's file ${name} did not arrive as WebAssembly (the server sent ${bytes.length} ` +
                         `bytes of ${type}). ${this.SERVE_THE_FOLDER}`);
    }
    try {
      return (await WebAssembly.instantiate(bytes, imports)).instance;
    } catch (failure) {
      throw plainFailure(`Gibbetry's file ${name} is damaged or from another version of the site. ` +
                         `${this.SERVE_THE_FOLDER}`, failure);
    }
  },

  // The first picture is up: the site is kept for offline play from here on (not before, so that
  // its files are not fetched twice while the page starts).
  started() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('gibbetry-sw.js').catch((failure) => {
      console.warn('Gibbetry will not be kept for offline play:', failure);
    });
  },
};

GibbetryBoot.start();
