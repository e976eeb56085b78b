// The page around ruk's WebAssembly program: the start page, the canvas, the
// keys, and the browser's storage. ruk.js (Emscripten) runs main, which asks
// page.nextDocument() for a document, runs the editor on it and tells
// page.documentClosed() when F3 has ended it. While the editor waits for a
// key it sleeps in page.nextKey(), so the browser keeps running the page.
'use strict';

// The user's data folder (learning) and the working folder of the documents,
// both kept in IndexedDB. The first is where the program's user_data_folder()
// points with Emscripten's HOME.
const DATA_FOLDER = '/home/web_user/.local/share/ruk';
const DOCUMENTS = '/home/web_user/documents';
// How long the page waits after the last key before writing the folders to
// IndexedDB: one write for a burst of typing.
const PERSIST_DELAY_MS = 400;

// The key that stands for pasted text (page.pastes holds the text).
const PASTE = -1;
// The dictionary's files, fetched after the first screen into the user's data
// folder unless they are there already (the user's own, from an earlier
// visit); jisyo.dic last, so that its presence means a whole pair.
const DICTIONARY_FILES = ['jisyo.idx', 'jisyo.dic'];
// Where the fetched font goes for the program (web_main.cpp copies it into
// the user's data folder where that has none).
const FETCHED_FONT = '/ruk-data/font/font.16';
// Where the fetched dictionary is read by the program's own check before it
// is kept (fetched_dictionary.cpp): its drive c:, not kept in IndexedDB.
const DICTIONARY_STAGING = '/ruk-data/staging/dic';
// The dictionary's states as the program asks for them (web_platform.cpp).
const DICTIONARY_HERE = 0, DICTIONARY_COMING = 1, DICTIONARY_ABSENT = 2;

// A file of the page's folder, as bytes; a failure says what went wrong.
async function fetchBytes(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  return new Uint8Array(await response.arrayBuffer());
}
// The font is needed for the first screen: its fetch goes beside the program's.
const fontFetch = fetchBytes('font.16');

const $ = (id) => document.getElementById(id);
// The program's console messages are ASCII, with names and a refused file's
// characters in UTF-8.
const consoleText = new TextDecoder('utf-8');

const page = {
  ready: false,
  editing: null,         // the document's name while the editor runs
  keys: [],              // keys (ascii | scan << 8, PASTE) the editor has not read yet
  pastes: [],            // the texts of the PASTE keys, in order
  keyWaiter: null,
  documentWaiter: null,
  pictures: 0,           // pictures shown so far
  firstPictureMs: null,  // performance.now() at the first picture
  dictionaryMs: null,    // performance.now() when the fetched dictionary was in place
  keyLatenciesMs: [],    // keydown to the next picture, key by key
  pendingKeyAt: null,
  persistTimer: null,
  persisting: Promise.resolve(),
  dictionary: DICTIONARY_COMING,
  dictionaryFetch: null,    // the fetch's promise once it has begun
  dictionaryProblem: '',    // why the dictionary did not come, for the status line

  // --- called by the program -------------------------------------------
  nextDocument() {
    return new Promise((resolve) => { page.documentWaiter = resolve; page.showStart(); });
  },
  documentClosed(status, consoleBytes) {
    const text = consoleText.decode(consoleBytes).trim();
    $('console').textContent = text;
    $('console').hidden = text === '';
    page.editing = null;
    page.keys = [];
    page.pastes = [];
    page.persist();
  },
  showScreen() {
    $('start').hidden = true;
    $('screen').hidden = false;
    page.fit();
    $('canvas').focus();
  },
  hideScreen() {
    $('screen').hidden = true;
  },
  // The picture is RGBA in the program's memory; only its changed rows are put.
  showPicture(memory, address, width, height, firstRow, rows) {
    if (rows > 0) {
      const context = $('canvas').getContext('2d');
      const picture = new ImageData(new Uint8ClampedArray(memory, address, width * height * 4), width, height);
      context.putImageData(picture, 0, 0, 0, firstRow, width, rows);
    }
    page.pictures += 1;
    const now = performance.now();
    if (page.firstPictureMs === null) {
      page.firstPictureMs = now;
      // The first screen is up: the dictionary may come now.
      setTimeout(page.fetchDictionary);
    }
    if (page.pendingKeyAt !== null) {
      page.keyLatenciesMs.push(now - page.pendingKeyAt);
      page.pendingKeyAt = null;
    }
  },
  nextKey() {
    if (page.keys.length) return Promise.resolve(page.keys.shift());
    return new Promise((resolve) => { page.keyWaiter = resolve; });
  },
  dictionaryArrival() { return page.dictionary; },
  // Settles with the dictionary's state once it is no longer coming.
  async waitForDictionary() {
    if (page.dictionary === DICTIONARY_COMING) await page.fetchDictionary();
    return page.dictionary;
  },
  // Keys and pasted texts alike: nothing that came before a question answers it.
  flushKeys() { page.keys = []; page.pastes = []; },
  takePaste() { return page.pastes.shift() || ''; },
  // Ctrl+C and Ctrl+D: the line goes on the browser's clipboard too, where
  // the browser lets the page write it.
  offerClipboard(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
  },

  // --- the page's own work ----------------------------------------------
  pushKey(packed) {
    page.schedulePersist();
    if (page.keyWaiter) {
      const wake = page.keyWaiter;
      page.keyWaiter = null;
      wake(packed);
    } else {
      page.keys.push(packed);
    }
  },
  // Writes both folders to IndexedDB; the promise settles when they are there.
  persist() {
    clearTimeout(page.persistTimer);
    page.persistTimer = null;
    page.persisting = page.persisting.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) page.say('Could not keep the documents in the browser: ' + error);
        resolve();
      });
    }));
    return page.persisting;
  },
  schedulePersist() {
    clearTimeout(page.persistTimer);
    page.persistTimer = setTimeout(page.persist, PERSIST_DELAY_MS);
  },
  say(text) { $('status').textContent = [text, page.dictionaryProblem].filter(Boolean).join(' — '); },

  // Fetches the dictionary's files, once, into the user's data folder, where
  // the program reads them at its first conversion; a file already there is
  // the user's own and stays. The pair as it would stand there is read by the
  // program's own check first: one it cannot read (an error page served as
  // the file) is not kept, so the editor goes on without a dictionary and
  // the next visit fetches again. The promise settles when the state is no
  // longer coming.
  fetchDictionary() {
    if (page.dictionary !== DICTIONARY_COMING) return Promise.resolve();
    if (!page.dictionaryFetch) {
      page.dictionaryFetch = Promise.all(DICTIONARY_FILES.map(fetchBytes)).then((files) => {
        const paths = DICTIONARY_FILES.map((name) => DATA_FOLDER + '/dic/' + name);
        const kept = paths.map((path, i) => (FS.analyzePath(path).exists ? FS.readFile(path) : files[i]));
        const problem = page.dictionaryPairProblem(kept);
        if (problem) {
          console.warn('The fetched dictionary is not kept: ' + problem);
          page.dictionaryFailed('The dictionary could not be used (' + problem + ')');
          return;
        }
        FS.mkdirTree(DATA_FOLDER + '/dic');
        paths.forEach((path, i) => { if (!FS.analyzePath(path).exists) FS.writeFile(path, files[i]); });
        page.dictionary = DICTIONARY_HERE;
        page.dictionaryMs = performance.now();
        page.persist();
      }).catch((error) => page.dictionaryFailed('The dictionary could not be fetched (' + error.message + ')'));
    }
    return page.dictionaryFetch;
  },
  // What the program's loader says of this pair (the bytes of jisyo.idx and
  // jisyo.dic): '' when it reads them, else its message.
  dictionaryPairProblem(files) {
    FS.mkdirTree(DICTIONARY_STAGING);
    const staged = DICTIONARY_FILES.map((name) => DICTIONARY_STAGING + '/' + name);
    staged.forEach((path, i) => FS.writeFile(path, files[i]));
    try {
      return UTF8ToString(Module._ruk_fetched_dictionary_problem());
    } finally {
      staged.forEach((path) => FS.unlink(path));
    }
  },
  // The editor goes on without a dictionary; the status line says why.
  dictionaryFailed(reason) {
    page.dictionary = DICTIONARY_ABSENT;
    page.dictionaryProblem = reason + ': ruk converts nothing until the page is loaded again';
    page.say(page.editing ? 'Editing ' + page.editing + ' — F3 ends' : '');
  },

  // The largest crisp step (2:5 or 1:2 families, as in the window) that fits.
  fit() {
    if (!page.ready) return;
    const area = document.querySelector('main').getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const packed = Module._ruk_picture_scale(Math.floor(area.width * ratio), Math.floor(area.height * ratio));
    const canvas = $('canvas');
    canvas.style.width = (640 * (packed & 0xFF) / ratio) + 'px';
    canvas.style.height = (200 * (packed >> 8) / ratio) + 'px';
  },

  writeExchange(text) {
    const buffer = Module._ruk_exchange();
    const bytes = new TextEncoder().encode(text).slice(0, 255);
    Module.HEAPU8.set(bytes, buffer);
    Module.HEAPU8[buffer + bytes.length] = 0;
  },
  nameOk(name) {
    if (!/^[\x21-\x7e]+$/.test(name)) return false;
    page.writeExchange(name);
    return Module._ruk_document_name_ok() === 1;
  },
  documents() {
    return FS.readdir(DOCUMENTS).filter((name) => name !== '.' && name !== '..' &&
      FS.isFile(FS.stat(DOCUMENTS + '/' + name).mode)).sort();
  },
  exists(name) { return page.documents().includes(name); },

  edit(name) {
    if (!page.documentWaiter) return;
    page.editing = name;
    $('download').disabled = false;
    for (const id of ['open', 'new']) $(id).disabled = true;
    $('console').hidden = true;
    $('name-form').hidden = true;
    page.say('Editing ' + name + ' — F3 ends');
    const start = page.documentWaiter;
    page.documentWaiter = null;
    start(name);
  },
  download(name) {
    if (!page.exists(name)) { page.say(name + ' has not been saved yet (F2 saves)'); return; }
    const bytes = FS.readFile(DOCUMENTS + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  },
  remove(name) {
    if (!confirm('Delete ' + name + ' from this browser?')) return;
    FS.unlink(DOCUMENTS + '/' + name);
    page.persist();
    page.showStart();
  },
  showStart() {
    $('start').hidden = false;
    $('screen').hidden = true;
    $('download').disabled = true;
    for (const id of ['open', 'new']) $(id).disabled = !page.ready;
    page.say(page.ready ? '' : 'Loading…');
    const list = $('documents');
    list.textContent = '';
    const names = page.ready ? page.documents() : [];
    $('empty').hidden = names.length > 0;
    for (const name of names) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'doc-name';
      label.textContent = name;
      const size = document.createElement('span');
      size.className = 'doc-size';
      size.textContent = FS.stat(DOCUMENTS + '/' + name).size + ' bytes';
      item.append(label, size);
      for (const [text, action] of [['Edit', page.edit], ['Download', page.download], ['Delete', page.remove]]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        button.dataset.action = text.toLowerCase();
        button.dataset.name = name;
        button.addEventListener('click', () => action(name));
        item.append(button);
      }
      list.append(item);
    }
  },
  // The name form: for "New", and for an opened file whose name does not suit.
  askName(note, suggestion, then) {
    $('name-form').hidden = false;
    $('name-note').textContent = note;
    $('name').value = suggestion;
    $('name').focus();
    page.nameThen = then;
  },
};

// Shift, Ctrl, Alt, CapsLock, NumLock as the program's bits.
function modifierBits(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
    (event.getModifierState('CapsLock') ? 8 : 0) | (event.getModifierState('NumLock') ? 16 : 0);
}

window.addEventListener('keydown', (event) => {
  if (!page.editing || event.isComposing || event.metaKey) return;
  page.writeExchange(event.code);
  const packed = Module._ruk_web_key(modifierBits(event));
  if (packed < 0) return;  // the browser's key
  event.preventDefault();
  event.stopPropagation();
  page.pendingKeyAt = performance.now();
  page.pushKey(packed);
}, true);

// The browser's paste (Ctrl+Shift+V, Shift+Insert, its menu) while ruk runs:
// the text goes in at the cursor as one insertion, as in the terminal.
document.addEventListener('paste', (event) => {
  if (!page.editing) return;
  event.preventDefault();
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  if (!text) return;
  page.pendingKeyAt = performance.now();
  page.pastes.push(text);
  page.pushKey(PASTE);
});

$('open').addEventListener('click', () => $('file').click());
$('file').addEventListener('change', async () => {
  const file = $('file').files[0];
  $('file').value = '';
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const store = (name) => {
    FS.writeFile(DOCUMENTS + '/' + name, bytes);
    page.persist();
    page.edit(name);
  };
  const name = file.name;
  if (!page.nameOk(name)) {
    page.askName('"' + name + '" cannot be a document name here; choose one:',
      name.replace(/[^A-Za-z0-9_.-]/g, '').replace(/^(.{0,8}).*?(\.[^.]{0,3})?$/, '$1$2').toUpperCase(), store);
  } else if (page.exists(name)) {
    page.askName(name + ' is already in the browser; keep this name to replace it, or choose another:', name, store);
  } else {
    store(name);
  }
});
$('new').addEventListener('click', () => {
  page.askName('A new document; F2 saves it in the browser.', '', (name) => {
    if (page.exists(name)) { $('name-note').textContent = name + ' already exists: Edit it from the list.'; return false; }
    page.edit(name);
  });
});
$('name-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const name = $('name').value.trim();
  if (!page.nameOk(name)) {
    $('name-note').textContent = '"' + name + '" is not a usable name: up to 8 characters, a dot, up to 3 more.';
    return;
  }
  if (page.nameThen && page.nameThen(name) !== false) $('name-form').hidden = true;
});
$('name-cancel').addEventListener('click', () => { $('name-form').hidden = true; });
$('download').addEventListener('click', () => {
  if (!page.editing) return;
  page.download(page.editing);
  $('canvas').focus();
});
$('fullscreen').addEventListener('click', async () => {
  try {
    await document.documentElement.requestFullscreen();
    // Where the browser offers it, full screen may also take the keys it
    // otherwise keeps (Ctrl+T, Ctrl+W, Ctrl+N).
    if (navigator.keyboard && navigator.keyboard.lock) await navigator.keyboard.lock();
  } catch (error) {
    page.say('Full screen is not available here');
  }
});
window.addEventListener('resize', page.fit);
// Closing or reloading the page ends the editor without F3's question.
window.addEventListener('beforeunload', (event) => {
  if (page.editing && Module._ruk_text_changed && Module._ruk_text_changed()) event.preventDefault();
});
document.addEventListener('visibilitychange', () => { if (document.hidden) page.persist(); });

var Module = {
  page,
  preRun: [() => {
    for (const folder of [DATA_FOLDER, DOCUMENTS]) {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    }
    FS.chdir(DOCUMENTS);
    Module.addRunDependency('syncfs');
    FS.syncfs(true, (error) => {
      if (error) page.say('The browser\'s storage could not be read: ' + error);
      // The user's own dictionary from an earlier visit needs no fetch.
      if (DICTIONARY_FILES.every((name) => FS.analyzePath(DATA_FOLDER + '/dic/' + name).exists))
        page.dictionary = DICTIONARY_HERE;
      Module.removeRunDependency('syncfs');
    });
    Module.addRunDependency('font');
    fontFetch.then((bytes) => {
      FS.mkdirTree(FETCHED_FONT.slice(0, FETCHED_FONT.lastIndexOf('/')));
      FS.writeFile(FETCHED_FONT, bytes);
    }).catch((error) => {
      page.say('The font could not be fetched (' + error.message + ')');
    }).finally(() => Module.removeRunDependency('font'));
  }],
  onRuntimeInitialized() {
    page.ready = true;
    page.showStart();
    const wanted = new URLSearchParams(location.hash.slice(1)).get('edit');
    if (wanted && page.nameOk(wanted)) setTimeout(() => page.edit(wanted));
    // Without a document to start on, the start page is the first screen.
    else page.fetchDictionary();
  },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
window.rukPage = page;
page.showStart();
