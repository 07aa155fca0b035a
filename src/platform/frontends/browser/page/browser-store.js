// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files in the browser's storage (IndexedDB), and its failures in a visitor's words.

// What went wrong with the browser's storage, in a visitor's words (the browser's own, for the
// console: a QuotaExceededError, "Internal error opening backing store…").
export function storageTrouble(failure) {
  console.warn('The browser\'s storage:', failure);
  if (failure && failure.plain) return failure.message;
  if (failure && failure.name === 'QuotaExceededError') return 'the browser has no room left for this site';
  if (failure && failure.name === 'SecurityError') return 'the browser does not let this site keep files';
  return 'the browser\'s storage failed';
}

// Each file's bytes are stored under a key of their own, and a second store says which key holds
// each name: a save puts the new bytes under a new key, points the name at it and drops the old
// bytes, all in one transaction, so that whenever the tab is closed the file is the old one or
// the new one, whole.
export class FileStore {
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

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
