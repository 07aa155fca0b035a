// SPDX-License-Identifier: GPL-2.0-or-later
// The page's half of Gibbetry's browser front end: the canvas, the keys, Web Audio, the browser's
// storage and the page's controls. The game (gibbetry.js and its WebAssembly) calls the methods
// of GibbetryPage from its one bridge, PageBridge.cpp.
'use strict';

const WIDTH = 640, HEIGHT = 350;
const CELL_WIDTH = 8, CELL_HEIGHT = 14, CURSOR_TOP = 12, CURSOR_ROWS = 2;
const WORD_LIST = 'GIBBETRY.WDS', HIGH_SCORES = 'GIBBETRY.HI';
const GAME_FILES = [WORD_LIST, HIGH_SCORES];
// The speaker's square wave: its level and the one-pole low-pass of the window's speaker.
const AMPLITUDE = 0.2, CUTOFF_HZ = 5000;
const MAX_SEED = 4294967295;

const $ = (id) => document.getElementById(id);

// Calls a function of the game while the game itself is suspended in a wait (ccall would take
// that for an asynchronous call): strings go on the stack, booleans as 0 or 1.
function callGame(name, ...args) {
  const stack = Module.stackSave();
  try {
    const converted = args.map((arg) => (typeof arg === 'string' ? Module.allocateUTF8OnStack(arg) : Number(arg)));
    return Module[`_${name}`](...converted);
  } finally {
    Module.stackRestore(stack);
  }
}

// A PNG of the picture as `--screenshot` writes one: 8-bit RGB, no alpha, one filter-free row
// after another. The pixels are stored rather than compressed (zlib's stored blocks), which keeps
// the encoder a few lines long; the picture is the same.
const PNG_CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function encodePng(rgba, width, height) {
  const raw = new Uint8Array(height * (1 + width * 3));
  for (let y = 0, at = 0; y < height; y++) {
    raw[at++] = 0;  // no filter
    for (let x = 0; x < width; x++) {
      const from = (y * width + x) * 4;
      raw[at++] = rgba[from];
      raw[at++] = rgba[from + 1];
      raw[at++] = rgba[from + 2];
    }
  }
  const BLOCK = 65535;
  const blocks = Math.ceil(raw.length / BLOCK);
  const zlib = new Uint8Array(2 + raw.length + blocks * 5 + 4);
  zlib.set([0x78, 0x01]);
  let at = 2, a = 1, b = 0;
  for (let start = 0; start < raw.length; start += BLOCK) {
    const length = Math.min(BLOCK, raw.length - start);
    zlib.set([start + length === raw.length ? 1 : 0, length & 0xFF, length >> 8, ~length & 0xFF, (~length >> 8) & 0xFF], at);
    zlib.set(raw.subarray(start, start + length), at + 5);
    at += 5 + length;
  }
  for (const byte of raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  new DataView(zlib.buffer).setUint32(at, ((b << 16) | a) >>> 0);

  const chunks = [];
  const chunk = (type, data) => {
    const bytes = new Uint8Array(12 + data.length);
    const view = new DataView(bytes.buffer);
    view.setUint32(0, data.length);
    bytes.set([...type].map((c) => c.charCodeAt(0)), 4);
    bytes.set(data, 8);
    let crc = 0xFFFFFFFF;
    for (let i = 4; i < 8 + data.length; i++) crc = PNG_CRC_TABLE[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
    view.setUint32(8 + data.length, (crc ^ 0xFFFFFFFF) >>> 0);
    chunks.push(bytes);
  };
  const header = new Uint8Array(13);
  new DataView(header.buffer).setUint32(0, width);
  new DataView(header.buffer).setUint32(4, height);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, standard filters, no interlace
  chunk('IHDR', header);
  chunk('IDAT', zlib);
  chunk('IEND', new Uint8Array(0));
  let binary = '\x89PNG\r\n\x1a\n';
  for (const bytes of chunks) {
    for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  return `data:image/png;base64,${btoa(binary)}`;
}

// What stands in the way of reading a text file as the word list tool does: null when nothing,
// else the encoding that its first bytes show (a byte-order mark, or the zero bytes between the
// letters of UTF-16).
function wordListEncoding(bytes) {
  if (bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF) return 'UTF-8 with a byte-order mark';
  if ((bytes[0] === 0xFF && bytes[1] === 0xFE) || (bytes[0] === 0xFE && bytes[1] === 0xFF)) return 'UTF-16';
  // Without a mark: Latin letters in UTF-16 put a zero byte in every other place, and only there.
  const start = bytes.subarray(0, 64), half = Math.floor(start.length / 2);
  const zerosAt = (parity) => start.filter((byte, at) => at % 2 === parity && byte === 0).length;
  const [even, odd] = [zerosAt(0), zerosAt(1)];
  if (half > 0 && Math.min(even, odd) === 0 && Math.max(even, odd) >= half * 0.8) return 'UTF-16';
  return null;
}

// What went wrong with the browser's storage, in a visitor's words (the browser's own, for the
// console: a QuotaExceededError, "Internal error opening backing store…").
function storageTrouble(failure) {
  console.warn('The browser\'s storage:', failure);
  if (failure && failure.plain) return failure.message;
  if (failure && failure.name === 'QuotaExceededError') return 'the browser has no room left for this site';
  if (failure && failure.name === 'SecurityError') return 'the browser does not let this site keep files';
  return 'the browser\'s storage failed';
}

// What each game file holds, for a visitor told what is lost.
const WHAT_IT_HOLDS = { [WORD_LIST]: 'the word list', [HIGH_SCORES]: 'the high scores' };

// Whether two files have the same bytes.
function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, at) => byte === b[at]);
}

// The game's files in IndexedDB. Each file's bytes are stored under a key of their own, and a
// second store says which key holds each name: a save puts the new bytes under a new key, points
// the name at it and drops the old bytes, all in one transaction, so that whenever the tab is
// closed the file is the old one or the new one, whole.
class FileStore {
  constructor() { this.db = null; }

  async open() {
    if (!window.indexedDB) throw Object.assign(new Error('the browser offers no storage to sites'), { plain: true });
    this.db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('gibbetry', 1);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('contents');
        request.result.createObjectStore('names');
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(Object.assign(new Error('another tab of this site holds the storage'), { plain: true }));
    });
  }

  read(name) {
    return new Promise((resolve, reject) => {
      const transaction = this.db.transaction(['names', 'contents'], 'readonly');
      let bytes = null;
      transaction.objectStore('names').get(name).onsuccess = (event) => {
        const key = event.target.result;
        if (key === undefined) return;
        transaction.objectStore('contents').get(key).onsuccess = (got) => { bytes = got.target.result || null; };
      };
      transaction.oncomplete = () => resolve(bytes);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  write(name, bytes) {
    return new Promise((resolve, reject) => {
      const transaction = this.db.transaction(['names', 'contents'], 'readwrite');
      const names = transaction.objectStore('names'), contents = transaction.objectStore('contents');
      let refused = null;  // what a request refused at once (a full disk, say)
      names.get(name).onsuccess = (event) => {
        const old = event.target.result;
        const key = `${name}:${Date.now()}:${Math.random().toString(36).slice(2)}`;
        try {
          contents.put(bytes, key);
          names.put(key, name);
          if (old !== undefined) contents.delete(old);
        } catch (failure) {
          refused = failure;
          transaction.abort();
        }
      };
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(refused || transaction.error || new Error('the save was abandoned'));
    });
  }

  // Forgets the file: its name and its bytes go together.
  remove(name) {
    return new Promise((resolve, reject) => {
      const transaction = this.db.transaction(['names', 'contents'], 'readwrite');
      const names = transaction.objectStore('names');
      names.get(name).onsuccess = (event) => {
        if (event.target.result === undefined) return;
        transaction.objectStore('contents').delete(event.target.result);
        names.delete(name);
      };
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('the removal was abandoned'));
    });
  }
}

// The PC speaker: each note a square wave at its start time on the game's clock, all through the
// same low-pass and a master gain that the mute control sets.
class Speaker {
  constructor() { this.context = null; this.playing = new Set(); this.muted = false; }

  // Browsers let a page sound only after the visitor has pressed a key or clicked.
  start() {
    if (this.context) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    const smoothing = 1 - Math.exp(-2 * Math.PI * CUTOFF_HZ / this.context.sampleRate);
    this.master = this.context.createGain();
    this.master.gain.value = this.muted ? 0 : 1;
    this.master.connect(this.context.destination);
    const lowPass = this.context.createIIRFilter([smoothing], [1, smoothing - 1]);
    lowPass.connect(this.master);
    this.voice = this.context.createGain();
    this.voice.gain.value = AMPLITUDE;
    this.voice.connect(lowPass);
    this.rest();
  }

  play(start_s, frequency_hz, sounding_s) {
    if (!this.context || !(frequency_hz > 0)) return;
    const now = this.context.currentTime;
    const begin = now + (start_s - performance.now() / 1000), end = begin + sounding_s;
    if (end <= now) return;
    const oscillator = this.context.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency_hz;
    oscillator.connect(this.voice);
    oscillator.onended = () => {
      oscillator.disconnect();
      this.playing.delete(oscillator);
      this.rest();
    };
    if (this.context.state === 'suspended') this.context.resume();
    oscillator.start(Math.max(begin, now));
    oscillator.stop(end);
    this.playing.add(oscillator);
  }

  silence() {
    for (const oscillator of this.playing) {
      oscillator.onended = null;
      oscillator.stop();
      oscillator.disconnect();
    }
    this.playing.clear();
    this.rest();
  }

  // With no note to play the audio device is let go, so that a quiet page costs nothing; the
  // filter's tail has died away long before the last note's end event arrives.
  rest() {
    if (this.context && this.playing.size === 0 && this.context.state === 'running') this.context.suspend();
  }

  setMuted(muted) {
    this.muted = muted;
    if (this.master) this.master.gain.value = muted ? 0 : 1;
  }
}

const GibbetryPage = {
  keys: [],             // packed key codes not yet read by the game
  wake: null,           // ends the game's wait
  waitingForKey: false, // the game waits for a key with no time limit
  stopRequested: false, // a new game is wanted (a word list was loaded)
  ended: null,          // ends the wait after the program has ended
  store: new FileStore(),
  storeReady: null,
  saving: Promise.resolve(),
  folder: '/gibbetry',
  signatures: new Map(), // what each game file was when last loaded or saved
  locks: new Map(),      // the game files this tab holds locked, with what lets each go
  speaker: new Speaker(),
  shownText: '',        // the text rows last shown; null until asked for again
  printout: '',
  offeredBytes: null,    // the damaged file as it was when offered to be started afresh
  wordListOutcome: null,
  watchers: [],
  idleWatchers: [],      // told whenever the game has read every key and waits for the next
  fit: null,             // where the picture is, from PageLayout.fit
  facts: null,           // what the game tells of its state and its screen (ScreenFacts.h)

  // --- Called by the game

  seed() {
    const given = new URLSearchParams(location.search).get('seed');
    if (given === null) return -1;
    if (/^[0-9]{1,10}$/.test(given) && Number(given) <= MAX_SEED) return Number(given);
    this.note(`The seed "${given}" is not a whole number from 0 to ${MAX_SEED}: the time of day seeds the game.`);
    return -1;
  },

  nextKey() { return this.keys.length ? this.keys.shift() : -1; },

  // Resolves at a key press, at the deadline (milliseconds; negative: none), or when a new game
  // is asked for. Without a deadline no timer runs.
  wait(milliseconds) {
    this.persistChanges();
    if (this.keys.length || this.stopRequested) return Promise.resolve();
    if (milliseconds < 0) for (const watcher of this.idleWatchers) watcher();
    return new Promise((resolve) => {
      let timer;
      this.waitingForKey = milliseconds < 0;
      this.wake = () => {
        if (timer !== undefined) clearTimeout(timer);
        this.wake = null;
        this.waitingForKey = false;
        resolve();
      };
      if (milliseconds >= 0) timer = setTimeout(this.wake, milliseconds);
    });
  },

  // Given before the picture that they describe, whenever they change.
  gameFacts(facts) { this.facts = facts; },

  // Only the picture's rows in `spans` (a first row and an end row each) changed; `rgba` holds
  // the whole picture. Only those rows are drawn, unless the screen must be drawn whole.
  show(rgba, spans, cursorRow, cursorColumn, cursorRgb) {
    for (let i = 0; i < spans.length; i += 2) {
      const [first, end] = [spans[i], spans[i + 1]];
      this.picture.data.set(rgba.subarray(first * WIDTH * 4, end * WIDTH * 4), first * WIDTH * 4);
      this.sourceContext.putImageData(this.picture, 0, 0, 0, first, WIDTH, end - first);
    }
    if (spans.length) this.paintScreen(spans);
    this.shownText = null;
    this.cursor = cursorRow > 0 ? { row: cursorRow, column: cursorColumn, rgb: cursorRgb } : null;
    this.placeCursor();
    this.tellWatchers();
    if (!$('loading').hidden) {
      $('loading').hidden = true;
      // For the benchmark: when the first picture reaches the screen.
      requestAnimationFrame(() => performance.mark('gibbetry-first-frame'));
      GibbetryBoot.started();
    }
  },

  // The 25 text rows last shown, as `--text-dump` writes them, made by the game only when asked.
  get text() {
    if (this.shownText === null) this.shownText = Module.UTF8ToString(callGame('gibbetry_page_text'));
    return this.shownText;
  },

  print(text) {
    this.printout += text;
    $('printout').hidden = false;
  },

  finished() {
    this.persistChanges();
    this.cursor = null;
    this.placeCursor();
    this.tellWatchers();
  },

  playAgain(status, failedFile, reason) {
    if (this.stopRequested) return Promise.resolve();
    const damaged = GAME_FILES.includes(failedFile) && Module.FS.analyzePath(`${this.folder}/${failedFile}`).exists;
    if (damaged) this.offerFreshFile(failedFile, reason);
    $('ended').hidden = false;
    return new Promise((resolve) => {
      this.ended = () => {
        this.ended = null;
        $('ended').hidden = true;
        $('damaged').hidden = true;
        resolve();
        this.tellWatchers();
      };
      this.tellWatchers();
    });
  },

  // Opens the browser's storage once; the page starts it early, beside the game's download.
  openStore() {
    if (!this.storeReady) {
      this.storeReady = this.store.open();
      this.storeReady.catch(() => {});  // reported when the game first looks at its files
    }
    return this.storeReady;
  },

  async loadFiles(folder) {
    this.folder = folder;
    this.stopRequested = false;
    this.keys = [];
    const FS = Module.FS;
    if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
    await this.saving;
    try {
      await this.openStore();
    } catch (failure) {
      this.store = null;
      this.note(`This browser will not keep Gibbetry's files (${storageTrouble(failure)}): the high scores and the ` +
                'word list last only while this page is open, and what changes in them is lost when it closes.');
    }
    for (const name of GAME_FILES) await this.reload(folder, name);
    const words = `${folder}/${WORD_LIST}`;
    if (FS.analyzePath(words).exists) return;
    try {
      await this.seedWordList(words);
    } catch (failure) {
      this.note(`The site's word list ${WORD_LIST} could not be had: ${failure.message || failure}. Reload the page to ` +
                'try again.');
    }
  },

  wordListResult(status, out, err) { this.wordListOutcome = { status, out, err }; },

  // A lock on a game file shared by every tab of the site. Taking it reads the file afresh from
  // the browser's storage, since another tab may have saved it meanwhile; letting it go saves the
  // file first, so that the next tab to take the lock reads what this one wrote.
  async tryLock(folder, name) {
    if (!navigator.locks) return true;  // a browser without Web Locks: this tab alone
    const held = await new Promise((resolve) => {
      navigator.locks.request(`gibbetry:${name}`, { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => this.locks.set(name, release));
      });
    });
    if (held) await this.reload(folder, name);
    return held;
  },

  unlock(name) {
    const release = this.locks.get(name);
    if (!release) return;
    this.locks.delete(name);
    this.persistChanges();
    this.saving.then(release);
  },

  async reload(folder, name) {
    if (!this.store) return;
    await this.saving;
    const path = `${folder}/${name}`;
    try {
      // A file the storage lacks was never saved there: this tab's copy, if any, is the newest,
      // and is saved at the next look.
      const bytes = await this.store.read(name);
      if (!bytes) return;
      Module.FS.writeFile(path, bytes);
      this.signatures.set(name, this.signature(path));
    } catch (failure) {
      this.note(`${name} could not be read from this browser's storage (${storageTrouble(failure)}): the game goes ` +
                `on with the copy this tab read before, so ${WHAT_IT_HOLDS[name]} may lack what another tab saved.`);
    }
  },

  // --- The game's files

  // The site's own word list, on a first visit: kept only when the game would play from it, so
  // that a host's wrong answer (its page of error with status 200, an empty or a cut file) is
  // not kept for the visits after.
  async seedWordList(path) {
    let response;
    try {
      response = await fetch(WORD_LIST, { cache: 'reload' });  // past every cache, as a visit after the host is fixed needs
    } catch (failure) {
      console.warn(`${WORD_LIST}:`, failure);
      throw new Error('the server did not answer');
    }
    if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    const [folder, name] = [path.slice(0, path.lastIndexOf('/')), path.slice(path.lastIndexOf('/') + 1)];
    Module.FS.writeFile(path, bytes);
    const problem = Module.UTF8ToString(callGame('gibbetry_word_list_problem', folder, name));
    if (problem) {
      Module.FS.unlink(path);
      throw new Error(`what the server sent is not a word list the game can play (${problem}), so it was not kept`);
    }
    this.save(WORD_LIST, bytes);
  },

  signature(path) {
    const found = Module.FS.analyzePath(path);
    if (!found.exists) return 'none';
    const stat = Module.FS.stat(path);
    return `${stat.ino}:${stat.size}:${stat.mtime.getTime()}`;
  },

  // Saves to the browser's storage every game file that the game has put in place since the last
  // look. The game replaces a file whole (a new file renamed over the old), so each look sees
  // an old file or a new one.
  persistChanges() {
    for (const name of GAME_FILES) {
      const path = `${this.folder}/${name}`;
      const now = this.signature(path);
      if (now === this.signatures.get(name)) continue;
      this.signatures.set(name, now);
      if (now !== 'none') this.save(name, Module.FS.readFile(path));
    }
  },

  // Queues a save behind those before it; the promise tells whether this one was kept.
  save(name, bytes) {
    if (!this.store) return this.saving.then(() => false);
    const store = this.store;
    const saved = this.saving.then(() => store.write(name, bytes)).then(() => true, (failure) => {
      this.note(`${name} could not be saved in this browser (${storageTrouble(failure)}): the copy kept is the one ` +
                `before, so what changed in ${WHAT_IT_HOLDS[name]} lasts only while this page is open. Download ` +
                `${name} to keep it.`);
      return false;
    });
    this.saving = saved;
    return saved;
  },

  download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  },

  downloadGameFile(name) {
    const path = `${this.folder}/${name}`;
    if (!Module.FS.analyzePath(path).exists) {
      this.note(`There is no ${name} yet.`);
      return;
    }
    this.download(name, Module.FS.readFile(path), 'application/octet-stream');
  },

  // A word list of the player's own: a text file of one word a line, checked and packed by the
  // word list tool's own code, then saved and played from a new game. The visitor's file and
  // the list made from it are dropped from memory as soon as the outcome is known.
  async loadWordList(file) {
    const FS = Module.FS;
    const name = /^[^/]+$/.test(file.name) && file.name !== '.' && file.name !== '..' ? file.name : 'words.txt';
    let bytes = new Uint8Array(await file.arrayBuffer());
    const encoding = wordListEncoding(bytes);
    if (encoding === 'UTF-16') {
      this.wordListMessage([`${name} is in UTF-16, which the game cannot read: save it as plain text (UTF-8 or ` +
                            'ASCII) and load it again.', 'Nothing was changed: the game goes on with its word list.']);
      return;
    }
    if (encoding === 'UTF-8 with a byte-order mark') bytes = bytes.subarray(3);  // the mark says only "UTF-8"
    for (const folder of ['/upload', '/upload-made']) if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
    const textPath = `/upload/${name}`;
    FS.writeFile(textPath, bytes);
    bytes = null;
    this.wordListOutcome = null;
    // Made under a name of its own: it is not yet the game's list, whose lock the tool would
    // take for a file of that name; the page saves it under that lock below.
    const madePath = '/upload-made/made.wds';
    callGame('gibbetry_make_word_list', '/upload', name, madePath);
    FS.unlink(textPath);
    const outcome = this.wordListOutcome || { status: 1, out: '', err: 'the word list could not be made' };
    // The tool's messages speak of the list it made; the visitor knows it as the game's list.
    const lines = outcome.err.split('\n').filter((line) => line !== '').map((line) => line.replaceAll(madePath, WORD_LIST));
    if (outcome.status !== 0) {
      if (FS.analyzePath(madePath).exists) FS.unlink(madePath);
      this.wordListMessage([...lines, `Nothing was changed: the game goes on with its word list.`]);
      return;
    }
    const count = (outcome.out.match(/: (\d+) words/) || [])[1];
    const made = FS.readFile(madePath);
    FS.unlink(madePath);
    if (this.store) {
      // Under the word list's lock, so that no other tab's game is saving the list meanwhile.
      const save = () => this.save(WORD_LIST, made);
      const saved = await (navigator.locks ? navigator.locks.request(`gibbetry:${WORD_LIST}`, save) : save());
      if (!saved) {
        this.wordListMessage([...lines, `${name} could not be saved: the game goes on with its word list.`]);
        return;
      }
    } else {
      FS.writeFile(`${this.folder}/${WORD_LIST}`, made);  // this page's copy is all there is
    }
    this.wordListMessage([...lines, `${name}: ${count} words loaded. A new game starts with them.`]);
    this.newGame();
  },

  wordListMessage(lines) {
    const box = $('wordlist-message');
    box.textContent = lines.join('\n');
    box.hidden = false;
  },

  newGame() {
    this.stopRequested = true;
    if (this.wake) this.wake();
    if (this.ended) this.ended();
  },

  // A game file kept in this browser that the game could not read: its old bytes can be
  // downloaded, and a fresh one started in its place (the word list: the default one again).
  offerFreshFile(name, reason) {
    $('damaged-text').textContent = `The game could not read its file ${name} as this browser keeps it (${reason}), ` +
      `so the file is damaged. Download it to keep what it holds, then start ${name} afresh to play on.`;
    $('damaged-download').textContent = `Download the old ${name}`;
    $('damaged-afresh').textContent = `Start ${name} afresh`;
    $('damaged').dataset.file = name;
    $('damaged').hidden = false;
    this.offeredBytes = Module.FS.readFile(`${this.folder}/${name}`);
  },

  // Drops the named file from the browser's storage and from this page, under its lock, and
  // starts a new game, which makes the file anew; but only while the file kept is still the
  // damaged one offered: another tab may have started it afresh and saved a sound one meanwhile.
  async startFileAfresh(name) {
    const offered = this.offeredBytes;
    const drop = async () => {
      await this.saving;
      const path = `${this.folder}/${name}`;
      const kept = this.store ? await this.store.read(name) : Module.FS.analyzePath(path).exists && Module.FS.readFile(path);
      if (kept && !sameBytes(kept, offered)) return false;
      if (this.store) await this.store.remove(name);
      if (Module.FS.analyzePath(path).exists) Module.FS.unlink(path);
      this.signatures.set(name, 'none');
      return true;
    };
    try {
      const dropped = await (navigator.locks ? navigator.locks.request(`gibbetry:${name}`, drop) : drop());
      if (!dropped) this.note(`${name} was saved anew, in another tab, since it was found damaged: that one is kept.`);
    } catch (failure) {
      this.note(`${name} could not be removed from this browser's storage (${storageTrouble(failure)}): it is kept ` +
                'as it was. Reload the page to try again.');
      return;
    }
    if (this.ended) this.ended();
  },

  // --- The page

  // The page's helpers that follow the screen (the on-screen keys, the words for a screen
  // reader) are told after every change of the picture, the cursor or the end of the game.
  tellWatchers() {
    for (const watcher of this.watchers) watcher();
  },

  note(text) {
    const box = $('note');
    box.textContent = text;
    box.hidden = false;
  },

  pushKey(packed) {
    this.keys.push(packed);
    if (this.wake) this.wake();
  },

  // A key pressed, on the keyboard or on the page (its on-screen keys, a tap on the picture, the
  // text field): the game's next key, or after the end a new game.
  pressKey(packed) {
    this.speaker.start();
    if (this.ended) this.ended();
    else this.pushKey(packed);
  },

  // A key of the page's own, by the names a keyboard event gives it, with no modifier held;
  // whether the game has such a key.
  pressPageKey(code, key) {
    const packed = callGame('gibbetry_page_key', code, key, 0, 0, 0, 0);
    if (packed >= 0) this.pressKey(packed);
    return packed >= 0;
  },

  onKeyDown(event) {
    if (!PageFocus.keyIsTheGames(event)) return;
    // AltGr (which Windows reports as Ctrl+Alt) types a character: neither Ctrl nor Alt is held.
    const altGraph = event.getModifierState('AltGraph');
    const packed = callGame('gibbetry_page_key', event.code, event.key, event.shiftKey, event.ctrlKey && !altGraph,
                            event.altKey && !altGraph, event.metaKey);
    if (packed < 0) return;
    // The browser's own action is stopped for every key the game uses (F1 is no help page,
    // Backspace does not go back); Ctrl or Alt with a character key (Ctrl+R, Ctrl+F, Alt+F),
    // and the keys the game has no use for (F5, F11, Alt+Left), reach the game and keep their
    // action in the browser too.
    const typed = [...event.key].length === 1;
    if (!(((event.ctrlKey || event.altKey) && !altGraph && typed) || PageFocus.keyIsLeftToTheBrowser(event))) {
      event.preventDefault();
    }
    if (event.repeat && this.ended) return;  // a key held through the farewell does not start again
    this.pressKey(packed);
  },

  // The picture at its 4:3 shape, letterboxed, on whole device pixels (PageLayout.fit), the
  // canvas's bitmap one pixel for each of the screen's: whole device rows for every pixel row
  // where the page is tall enough; across, each pixel widened by a whole number of columns and
  // then narrowed smoothly to the 4:3 width, so that only the pixels' edges blur.
  layout() {
    const area = $('screen-area');
    const fit = PageLayout.fit(area.getBoundingClientRect(), window.devicePixelRatio || 1, WIDTH, HEIGHT);
    this.widened.width = fit.widenedWidth;
    this.widened.height = fit.widenedHeight;
    this.screen.width = fit.deviceWidth;
    this.screen.height = fit.deviceHeight;
    this.screen.style.left = `${fit.left}px`;
    this.screen.style.top = `${fit.top}px`;
    this.screen.style.width = `${fit.width}px`;
    this.screen.style.height = `${fit.height}px`;
    this.fit = fit;
    this.paintScreen();
    this.placeCursor();
  },

  // The picture's rows in `spans` (a first row and an end row each; all of them when none are
  // given) onto the screen: widened by whole pixels, then narrowed smoothly across to the
  // screen's width. Where the screen is shorter than the picture (a small window), neighbouring
  // rows blend, and the whole picture is drawn again. Each canvas is drawn from whole before the
  // next, so that the browser copies each source once a frame, not once a span.
  paintScreen(spans = [0, HEIGHT]) {
    if (this.screen.height !== this.widened.height) spans = [0, HEIGHT];
    const down = this.widened.height / HEIGHT, shrink = this.screen.height / this.widened.height;
    const widened = this.widened.getContext('2d');
    widened.imageSmoothingEnabled = false;
    for (let i = 0; i < spans.length; i += 2) {
      const [first, end] = [spans[i], spans[i + 1]];
      widened.drawImage(this.source, 0, first, WIDTH, end - first, 0, first * down, this.widened.width, (end - first) * down);
    }
    this.screenContext.imageSmoothingEnabled = true;
    for (let i = 0; i < spans.length; i += 2) {
      const [first, end] = [spans[i] * down, spans[i + 1] * down];
      this.screenContext.drawImage(this.widened, 0, first, this.widened.width, end - first,
                                   0, first * shrink, this.screen.width, (end - first) * shrink);
    }
  },

  placeCursor() {
    const mark = $('cursor');
    if (!this.cursor) {
      mark.hidden = true;
      return;
    }
    const across = this.fit.width / WIDTH, down = this.fit.height / HEIGHT;
    mark.style.left = `${this.fit.left + (this.cursor.column - 1) * CELL_WIDTH * across}px`;
    mark.style.top = `${this.fit.top + ((this.cursor.row - 1) * CELL_HEIGHT + CURSOR_TOP) * down}px`;
    mark.style.width = `${CELL_WIDTH * across}px`;
    mark.style.height = `${CURSOR_ROWS * down}px`;
    mark.style.background = `#${this.cursor.rgb.toString(16).padStart(6, '0')}`;
    mark.hidden = false;
  },

  setMuted(muted) {
    this.speaker.setMuted(muted);
    $('mute').textContent = muted ? 'Sound: off' : 'Sound: on';
    $('mute').setAttribute('aria-pressed', String(muted));
    try { localStorage.setItem('gibbetry-muted', muted ? '1' : '0'); } catch (ignored) { /* storage refused */ }
  },

  setUp() {
    this.source = document.createElement('canvas');
    this.source.width = WIDTH;
    this.source.height = HEIGHT;
    this.sourceContext = this.source.getContext('2d');
    this.picture = this.sourceContext.createImageData(WIDTH, HEIGHT);
    this.widened = document.createElement('canvas');  // the picture scaled by whole pixels
    this.screen = $('screen');
    this.screenContext = this.screen.getContext('2d', { alpha: false });
    // Laid out again whenever the picture's area changes (the window, the controls under it) and
    // when the device pixel ratio does.
    new ResizeObserver(() => this.layout()).observe($('screen-area'));
    PageLayout.watchRatio(() => this.layout());
    window.addEventListener('keydown', (event) => this.onKeyDown(event));
    window.addEventListener('pointerdown', () => this.speaker.start());
    this.layout();

    let muted = false;
    try { muted = localStorage.getItem('gibbetry-muted') === '1'; } catch (ignored) { /* storage refused */ }
    this.setMuted(muted);
    // A button clicked or tapped gives the focus back, so that Space and Enter go on being the
    // game's; one pressed from the keyboard keeps it, for the visitor who moves among the controls.
    document.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (button && event.detail > 0) button.blur();
    });
    $('mute').addEventListener('click', () => this.setMuted(!this.speaker.muted));
    for (const button of document.querySelectorAll('[data-key]')) {
      button.addEventListener('click', () => this.pressPageKey(button.dataset.key, button.dataset.key));
    }
    $('play-again').addEventListener('click', () => { if (this.ended) this.ended(); });
    $('damaged-download').addEventListener('click', () => this.downloadGameFile($('damaged').dataset.file));
    $('damaged-afresh').addEventListener('click', () => this.startFileAfresh($('damaged').dataset.file));
    $('download-words').addEventListener('click', () => this.downloadGameFile(WORD_LIST));
    $('download-scores').addEventListener('click', () => this.downloadGameFile(HIGH_SCORES));
    $('save-printout').addEventListener('click', () =>
      this.download('gibbetry-printout.txt', this.printout, 'text/plain;charset=utf-8'));
    $('wordlist-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      event.target.blur();
      if (file) this.loadWordList(file);
    });
  },
};

// The page's test contract: the picture as `--screenshot` writes it (640 x 350, the true EGA
// colours) and the 25 rows as `--text-dump` writes them.
window.gibbetryPicture = () => encodePng(GibbetryPage.picture.data, WIDTH, HEIGHT);
window.gibbetryText = () => GibbetryPage.text;
// Whether the game waits for a key with no time limit and none is queued (for tests).
window.gibbetryIdle = () => GibbetryPage.waitingForKey && GibbetryPage.keys.length === 0;

var Module = {
  preRun: [() => GibbetryPage.setUp()],
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};

// Ran to its end: the page's start looks for this mark on every script before it.
document.currentScript.dataset.ran = 'yes';
