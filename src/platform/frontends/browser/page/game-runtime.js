// SPDX-License-Identifier: GPL-2.0-or-later
// The game's emscripten module object, which the game's script (gibbetry.js, a classic script)
// takes from the page's global `Module`, and the page's calls into the game.

let running = false;  // the game's WebAssembly is up, and its functions can be called

export const Module = {
  preRun: [() => { running = true; }],
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
globalThis.Module = Module;

export const gameRunning = () => running;

// Calls a function of the game while the game itself is suspended in a wait (ccall would take
// that for an asynchronous call): strings go on the stack, booleans as 0 or 1.
export function callGame(name, ...args) {
  const stack = Module.stackSave();
  try {
    const converted = args.map((arg) => (typeof arg === 'string' ? Module.allocateUTF8OnStack(arg) : Number(arg)));
    return Module[`_${name}`](...converted);
  } finally {
    Module.stackRestore(stack);
  }
}

// The text that a function of the game returns.
export const gameString = (name, ...args) => Module.UTF8ToString(callGame(name, ...args));

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
