// The page around the game: it hands keys and canvas changes to the waiting program, paints
// what the program gives it, keeps the game's files in the browser's storage and says when
// the program has ended.
import createWexhollow from './wexhollow.js';

// The program compiles while it downloads, and while the page looks for a recording and
// takes the lock, rather than after them.
async function compileProgram() {
  const response = await fetch(new URL('wexhollow.wasm', import.meta.url), { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`wexhollow.wasm: ${response.status} ${response.statusText}`);
  try {
    return await WebAssembly.compileStreaming(response.clone());
  } catch {
    // A host that sends it as another type than application/wasm: compiled once it is all here.
    return WebAssembly.compile(await response.arrayBuffer());
  }
}
const compiledProgram = compileProgram();
compiledProgram.catch(() => {});  // a page that starts no game has no use for it

// The kinds of event the program reads (frontends/web/page_calls.h), in the upper byte.
const Event = { None: 0, Character: 1, Enter: 2, Backspace: 3, Escape: 4, Break: 5, Other: 6, Resize: 7 };
const eventOf = (kind, codePoint = 0) => (kind << 24) | codePoint;

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d', { alpha: false });
const image = document.createElement('canvas');
const imageContext = image.getContext('2d');

// Keys and canvas changes wait here until the program asks; a waiting program is woken.
// The queue is read from an index, never shifted, so each event costs the same however many
// wait behind it.
const events = [];
let eventsTaken = 0;
let resizeWaiting = false;
let wake = null;
function post(event) {
  if (event === eventOf(Event.Resize)) {
    if (resizeWaiting) return;
    resizeWaiting = true;
  }
  events.push(event);
  if (wake) wake(takeEvent());
}

function takeEvent() {
  if (eventsTaken === events.length) return Event.None;
  const event = events[eventsTaken++];
  if (event === eventOf(Event.Resize)) resizeWaiting = false;
  // Emptied, or mostly taken: the array starts afresh, so it never grows past what waits.
  if (eventsTaken === events.length || (eventsTaken > 4096 && eventsTaken * 2 > events.length)) {
    events.splice(0, eventsTaken);
    eventsTaken = 0;
  }
  return event;
}

function waitEvent(milliseconds) {
  if (eventsTaken < events.length) return takeEvent();
  return new Promise((resolve) => {
    let timer = null;
    wake = (event) => {
      wake = null;
      clearTimeout(timer);
      resolve(event);
    };
    if (milliseconds >= 0) timer = setTimeout(() => wake(Event.None), milliseconds);
  });
}

let drawable = { width: 1, height: 1 };
function measureCanvas(entry) {
  const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
  const width = box ? box.inlineSize : Math.round(canvas.clientWidth * devicePixelRatio);
  const height = box ? box.blockSize : Math.round(canvas.clientHeight * devicePixelRatio);
  drawable = { width: Math.max(1, Math.min(width, 0xFFFF)), height: Math.max(1, Math.min(height, 0xFFFF)) };
}
new ResizeObserver((entries) => {
  measureCanvas(entries[0]);
  post(eventOf(Event.Resize));
}).observe(canvas);
// A move to a screen of another pixel density changes the canvas's device pixels.
function watchPixelRatio() {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
    measureCanvas();
    post(eventOf(Event.Resize));
    watchPixelRatio();
  }, { once: true });
}
watchPixelRatio();
measureCanvas();

let firstFrame = true;
let viewport = null;
// The rows [top, bottom) of the image changed. Only they go to the image and then to the
// canvas, unless the canvas or the viewport changed: then black and the whole image.
function paint(pixels, width, height, top, bottom, x, y, viewWidth, viewHeight, drawableWidth,
               drawableHeight) {
  if (image.width !== width || image.height !== height) {
    image.width = width;
    image.height = height;
    top = 0;
    bottom = height;
  }
  const framed = { x, y, width: viewWidth, height: viewHeight, imageWidth: width, imageHeight: height };
  const moved = canvas.width !== drawableWidth || canvas.height !== drawableHeight ||
    !viewport || Object.keys(framed).some((key) => framed[key] !== viewport[key]);
  // The program's own pixels, not copied: the image data is a view of its memory.
  const band = bottom > top &&
    new ImageData(pixels.subarray(top * width * 4, bottom * width * 4), width, bottom - top);
  if (band) imageContext.putImageData(band, 0, top);
  // A whole-number scale puts each image row on whole canvas rows, so a band draws alone;
  // at one canvas pixel a pixel it goes straight on (a drawing from the image would take a
  // copy of all of it).
  const scale = viewHeight / height;
  if (moved || !Number.isInteger(scale) || viewWidth !== width * scale) {
    if (canvas.width !== drawableWidth) canvas.width = drawableWidth;
    if (canvas.height !== drawableHeight) canvas.height = drawableHeight;
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, drawableWidth, drawableHeight);
    context.drawImage(image, 0, 0, width, height, x, y, viewWidth, viewHeight);
  } else if (band && scale === 1) {
    context.putImageData(band, x, y + top);
  } else if (band) {
    context.drawImage(image, 0, top, width, bottom - top, x, y + top * scale, viewWidth,
                      (bottom - top) * scale);
  }
  viewport = framed;
  if (firstFrame) {
    firstFrame = false;
    performance.mark('wexhollow-first-frame');
  }
  ++testHook.paints;
  testHook.lastPaint = performance.now();
}

// The printed text goes to a region a screen reader follows, as it would a text stream.
const spoken = $('spoken');
const kSpokenKept = 200;
function say(text) {
  const lines = text.replaceAll('\f', '\n').split('\n').filter((line) => line.trim() !== '');
  for (const line of lines) {
    const item = document.createElement('div');
    item.textContent = line;
    spoken.append(item);
  }
  while (spoken.childElementCount > kSpokenKept) spoken.firstElementChild.remove();
}

// --- keys ---------------------------------------------------------------------------

const typing = $('typing');
const isCharacter = (key) => [...key].length === 1;
const namedKeys = { Enter: Event.Enter, Backspace: Event.Backspace, Escape: Event.Escape };
// Keys the browser keeps: its function keys (reload, full screen, tools) and Tab.
const isBrowserKey = (key) => /^F\d+$/.test(key) || key === 'Tab';

// Types the text's characters, at most `longest` of them.
function typeText(text, longest = Infinity) {
  let typed = 0;
  for (const character of text) {
    if (typed === longest) return;
    const codePoint = character.codePointAt(0);
    if (codePoint >= 0x20 && codePoint !== 0x7F) {
      post(eventOf(Event.Character, codePoint));
      ++typed;
    }
  }
}

function onKeyDown(event) {
  if (programEnded || (event.target !== typing && event.target.closest('button, input, a'))) return;
  const key = event.key;
  if (event.ctrlKey && !event.altKey && key.toLowerCase() === 'c') {
    post(eventOf(Event.Break));
    event.preventDefault();
    return;
  }
  if ((event.ctrlKey && !event.altKey) || event.metaKey || isBrowserKey(key)) return;
  if (key in namedKeys) {
    post(eventOf(namedKeys[key]));
  } else if (isCharacter(key)) {
    post(eventOf(Event.Character, key.codePointAt(0)));
  } else if (key === 'Unidentified' || key === 'Process' || event.isComposing) {
    return;  // an on-screen keyboard: the text arrives as the field's input
  } else {
    post(eventOf(Event.Other));
  }
  event.preventDefault();
}
document.addEventListener('keydown', onKeyDown);

// On-screen keyboards type into the hidden field; what they type is taken out at once.
typing.addEventListener('input', () => {
  typeText(typing.value);
  typing.value = '';
});
typing.addEventListener('beforeinput', (event) => {
  if (event.inputType === 'deleteContentBackward') post(eventOf(Event.Backspace));
  if (event.inputType === 'insertLineBreak') post(eventOf(Event.Enter));
});
// A paste types one answer, its lines run together: what is past the most an answer keeps
// (the game says how many) could only be dropped by the game, one key at a time.
document.addEventListener('paste', (event) => {
  if (programEnded) return;
  event.preventDefault();
  if (!module || !module._wexhollow_longest_answer) return;  // no game yet to type into
  typeText(event.clipboardData.getData('text/plain').replace(/[\r\n\t]/g, ''),
           module._wexhollow_longest_answer());
});
// A touch screen's keyboard shows while the hidden field has the focus. A keyboard needs no
// field: its keys reach the page wherever the focus is, and a focused field's blinking caret
// would keep the page at work while the game waits.
const touchScreen = matchMedia('(pointer: coarse)');
function focusKeyboard(event) {
  const touched = event && (event.pointerType === 'touch' || touchScreen.matches);
  if (touched) typing.focus({ preventScroll: true });
  else if (document.activeElement !== typing) document.activeElement?.blur();
}
$('stage').addEventListener('click', focusKeyboard);
$('enter').addEventListener('click', (event) => {
  post(eventOf(Event.Enter));
  focusKeyboard(event);
});

// --- files ----------------------------------------------------------------------------

let module = null;
let storageDirectory = null;
const kStorageFull = 1;
const kStorageFailed = 2;

// The game's files are in the program's memory; each one the game has written whole (a save
// after its rename) is put into IndexedDB as one entry. The database and its layout are the
// ones the toolchain's IDBFS kept them in: one database named for the directory, and under
// each file's path its time, mode and bytes.
let database = null;
const kDatabaseVersion = 21;
const kFileStore = 'FILE_DATA';
const kFileMode = 0o100666;  // a plain file, as the program's file system makes one
// A write the storage has not taken by then has failed, and the game goes on.
const kStorageWait = 5000;
let storageStalled = false;  // the tests' storage that never answers
// What a save cut off before its rename may have left under an older page: the game's own rule.
const isTemporaryName = (name) =>
  withProgramText(name, 0, (text) => module._wexhollow_temporary_name(text) !== 0);
const failureOf = (error) => (error?.name === 'QuotaExceededError' ? kStorageFull : kStorageFailed);

function openDatabase(name) {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(name, kDatabaseVersion);
    opening.onupgradeneeded = () => {
      const db = opening.result;
      const files = db.objectStoreNames.contains(kFileStore)
        ? opening.transaction.objectStore(kFileStore) : db.createObjectStore(kFileStore);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp');
    };
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = () => reject(opening.error);
  });
}

// The game's own directory (web_main.cpp's) is opened as soon as the game is sure to start,
// alongside the program's start; loadStorage takes it from here.
const kGameDirectory = '/wexhollow';
let gameDatabase = null;

// One transaction on the files; it settles when it has committed (with what `work` gave)
// or aborted, whatever request failed or the quota it ran into.
function transact(mode, work) {
  const transaction = database.transaction(kFileStore, mode);
  const requests = work(transaction.objectStore(kFileStore));
  const done = new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve(requests);
    transaction.onabort = () => reject(transaction.error);
  });
  return { transaction, done };
}

function inTime(answer, onLate) {
  let timer = null;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => {
      onLate();
      reject(new Error('the storage did not answer'));
    }, kStorageWait);
  });
  return Promise.race([answer, late]).finally(() => clearTimeout(timer));
}

// One write, on its own: a stuck one is given up (and aborted) and holds up no other.
// Resolves with 0 or why it failed.
async function write(work) {
  if (!database) return 0;  // without lasting storage the files last while the page is open
  try {
    const { transaction, done } = storageStalled ? { done: new Promise(() => {}) }
                                                  : transact('readwrite', work);
    await inTime(done, () => transaction?.abort());
    return 0;
  } catch (error) {
    return failureOf(error);
  }
}

// The stored files into the directory; what saves cut off before their rename left is removed.
// The game starts once its files are there, however long the storage takes.
async function loadStorage(directory) {
  storageDirectory = directory;
  const prefix = `${directory}/`;
  try {
    module.FS.mkdir(directory);
    database = await (directory === kGameDirectory && gameDatabase ? gameDatabase
                                                                   : openDatabase(directory));
    const { done } = transact('readonly', (files) => [files.getAllKeys(), files.getAll()]);
    const [keys, entries] = await done;
    const stale = [];
    keys.result.forEach((key, at) => {
      const name = key.startsWith(prefix) ? key.slice(prefix.length) : '';
      if (isTemporaryName(name)) stale.push(key);
      else if (name && !name.includes('/') && module.FS.isFile(entries.result[at].mode)) {
        module.FS.writeFile(key, entries.result[at].contents);
      }
    });
    // A failure only leaves them, hidden, for the next start.
    if (stale.length) await write((files) => stale.forEach((key) => files.delete(key)));
  } catch (error) {
    database = null;
    return failureOf(error);
  } finally {
    listFiles();
  }
  return 0;
}

function fileEntry(path) {
  const FS = module.FS;
  if (!FS.analyzePath(path).exists) return null;
  const info = FS.stat(path);
  return { timestamp: info.mtime, mode: info.mode, contents: FS.readFile(path) };
}

// The file of this name as the directory holds it now; a name no longer there leaves the
// storage too.
async function keepFile(name) {
  const path = `${storageDirectory}/${name}`;
  const entry = fileEntry(path);
  const failure = await write((files) => (entry ? files.put(entry, path) : files.delete(path)));
  listFiles();
  return failure;
}

// An upload goes into the directory only once the storage has taken it.
// name: the spelling the game opens, which the page stores the upload under.
async function keepUpload(file, name) {
  try {
    const path = `${storageDirectory}/${name}`;
    const contents = new Uint8Array(await file.arrayBuffer());
    const entry = { timestamp: new Date(), mode: kFileMode, contents };
    const failure = await write((files) => files.put(entry, path));
    if (!failure) module.FS.writeFile(path, contents);
    return failure;
  } catch (error) {
    return kStorageFailed;
  } finally {
    listFiles();
  }
}

function gameFiles() {
  if (!module || !storageDirectory) return [];
  const FS = module.FS;
  return FS.readdir(storageDirectory).filter((name) => {
    if (name.startsWith('.')) return false;  // temporary files of a save being written
    return FS.isFile(FS.stat(`${storageDirectory}/${name}`).mode);
  }).sort();
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function listFiles() {
  const list = $('file-list');
  const names = gameFiles();
  list.replaceChildren(...names.map((name) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Download ${name}`;
    button.addEventListener('click', () => {
      const bytes = module.FS.readFile(`${storageDirectory}/${name}`);
      download(new Blob([bytes], { type: 'application/octet-stream' }), name);
    });
    item.append(button);
    return item;
  }));
  $('no-files').hidden = names.length > 0;
}

// Asks the program about a name directly (ccall would wait for the suspended game to finish):
// `ask` gets the name as the program's text and, after it, room of `replySize` bytes.
function withProgramText(name, replySize, ask) {
  const size = module.lengthBytesUTF8(name) + 1;
  const text = module._malloc(size + replySize);
  try {
    module.stringToUTF8(name, text, size);
    return ask(text, text + size);
  } finally {
    module._free(text);
  }
}

// The game's own rule for an uploaded file's name: the name to keep the file under, or the
// console's message when the game could never type the name or find the file.
function uploadName(name) {
  const replySize = module.lengthBytesUTF8(name) + 65;
  return withProgramText(name, replySize, (text, reply) => {
    const accepted = module._wexhollow_upload_name(text, reply, replySize) !== 0;
    return { accepted, reply: module.UTF8ToString(reply) };
  });
}

$('upload').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file || !module) return;
  const message = $('file-message');
  const upload = uploadName(file.name);
  if (!upload.accepted) {
    // Isolated, so a name that turns the writing direction cannot turn the message.
    const shown = document.createElement('bdi');
    shown.textContent = file.name;
    message.replaceChildren(`${upload.reply}: `, shown);
    return;
  }
  const failure = await keepUpload(file, upload.reply);
  message.textContent = failure ? `${file.name} could not be stored in this browser`
                                : `${file.name} uploaded`;
});

$('files-button').addEventListener('click', (event) => {
  const files = $('files');
  files.hidden = !files.hidden;
  event.target.setAttribute('aria-expanded', String(!files.hidden));
  listFiles();
});

// --- page buttons -------------------------------------------------------------------

$('full-screen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else $('stage').requestFullscreen().catch(() => {});
  focusKeyboard();
});
// The screen's own pixels, as the window's screenshots are.
$('screenshot').addEventListener('click', () => {
  image.toBlob((blob) => blob && download(blob, 'wexhollow.png'), 'image/png');
  focusKeyboard();
});

// --- the program ----------------------------------------------------------------------

let programEnded = false;
// The grid as the program last showed it, and the code page that turns its bytes into text.
let grid = { bytes: new Uint8Array(0), columns: 80 };
let codePage = null;
function gridText() {
  let text = '';
  for (let at = 0; at < grid.bytes.length; at += grid.columns) {
    const row = grid.bytes.subarray(at, at + grid.columns);
    text += `${String.fromCodePoint(...Array.from(row, (byte) => codePage[byte]))}\n`;
  }
  return text;
}
const errorLines = [];

function ended(status) {
  programEnded = true;
  listFiles();
  const why = errorLines.length ? errorLines.join('\n') : `The program ended with status ${status}.`;
  $('ended-why').textContent = why;
  $('ended').hidden = false;
  testHook.status = status;
  $('play-again').focus();
}
$('play-again').addEventListener('click', () => location.reload());

// What the browser tests read: the grid's text and how the program ended.
const testHook = {
  status: null,
  paints: 0,  // and when the last one was: the benchmarks' key-to-canvas time
  lastPaint: 0,
  text: () => (codePage ? gridText() : ''),
  files: () => gameFiles(),
  viewport: () => viewport,
  stallStorage: (stalled) => { storageStalled = stalled; },
};
window.wexhollow = testHook;

const page = {
  nextEvent: takeEvent,
  waitEvent,
  drawableSize: () => (drawable.width << 16) | drawable.height,
  paint,
  say,
  showGrid: (bytes, columns) => { grid = { bytes, columns }; },
  setCodePage: (characters) => { codePage = characters; },
  loadStorage,
  keepFile,
  ended,
};

// --- recordings -----------------------------------------------------------------------

// A recording picked or dropped on the page plays from a fresh start. It waits over the reload
// in the browser's IndexedDB, which keeps a file as large as any the program may be handed
// (session storage keeps some 5 MiB); the tab's session storage says which one is the tab's.
const kReplayKey = 'wexhollow-replay';
const kHandOverDatabase = 'wexhollow-replay';
const kHandOverStore = 'recordings';

// One request on the hand-over's store; its result once its transaction is done.
function handOver(mode, request) {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(kHandOverDatabase, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(kHandOverStore);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      const transaction = database.transaction(kHandOverStore, mode);
      const asked = request(transaction.objectStore(kHandOverStore));
      transaction.oncomplete = () => {
        database.close();
        resolve(asked.result);
      };
      transaction.onabort = () => {
        database.close();
        reject(transaction.error);
      };
    };
  });
}

async function playRecording(file) {
  const key = `${Date.now()}-${Math.random()}`;
  try {
    await handOver('readwrite', (store) => store.put(file, key));
  } catch (error) {
    $('file-message').textContent = `${file.name} cannot be kept for the replay: ${error.message}`;
    $('files').hidden = false;
    return;
  }
  sessionStorage.setItem(kReplayKey, key);
  location.reload();
}
$('replay').addEventListener('change', (event) => {
  if (event.target.files[0]) playRecording(event.target.files[0]);
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file) playRecording(file);
});

// The recording the last page handed over, taken out of the store; null when there is none.
async function handedOverRecording() {
  const key = sessionStorage.getItem(kReplayKey);
  sessionStorage.removeItem(kReplayKey);
  if (key === null) return null;
  const file = await handOver('readonly', (store) => store.get(key));
  if (!file) throw new Error('it was not kept in this browser');
  try {
    return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  } finally {
    await handOver('readwrite', (store) => store.delete(key)).catch(() => {});
  }
}

async function fetchedRecording(address) {
  const response = await fetch(new URL(address, location.href));
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
  return { name: address.split('/').pop(), bytes: new Uint8Array(await response.arrayBuffer()) };
}

// The program reads the recording from a directory of its own under the recording's own name,
// so that its messages name it as the desktop's do (--replay 'game.rec': ...).
const kReplayDirectory = '/replay';
const replayName = (name) => (['', '.', '..'].includes(name) ? 'recording' : name);

// A recording that cannot be had starts no game: the page says so, and a new game is the
// player's choice.
function offerNewGame(headline, why) {
  programEnded = true;
  $('ended').querySelector('p').textContent = headline;
  $('ended-why').textContent = why;
  $('play-again').hidden = true;
  $('new-game').hidden = false;
  $('ended').hidden = false;
  $('new-game').focus();
}
$('new-game').addEventListener('click', () => {
  const address = new URL(location.href);
  address.searchParams.delete('replay');
  address.searchParams.delete('speed');
  location.assign(address);
});

// The address's options: ?seed=N plays the game the desktop plays with --seed N; ?replay=
// plays a recording, ?speed=X as many times as fast (the desktop's --replay and --speed).
const options = new URLSearchParams(location.search);
const moduleArguments = [];
let recording = null;
let unavailable = null;
try {
  recording = await handedOverRecording();
} catch (error) {
  unavailable = ['The recording could not be read.', error.message];
}
if (!unavailable && recording === null && options.has('replay')) {
  const address = options.get('replay');
  try {
    recording = await fetchedRecording(address);
  } catch (error) {
    unavailable = ['The recording could not be fetched.', `${address}: ${error.message}`];
  }
}
if (recording !== null) {
  recording.name = replayName(recording.name);
  moduleArguments.push('--replay', recording.name);
  if (options.has('speed')) moduleArguments.push('--speed', options.get('speed'));
} else if (options.has('seed')) {
  moduleArguments.push('--seed', options.get('seed'));
}

module = {
  page,
  arguments: moduleArguments,
  preRun: [() => {
    if (recording === null) return;
    module.FS.mkdir(kReplayDirectory);
    module.FS.chdir(kReplayDirectory);
    module.FS.writeFile(recording.name, recording.bytes, { canOwn: true });
  }],
  instantiateWasm: (imports, receive) => {
    compiledProgram.then((compiled) => WebAssembly.instantiate(compiled, imports))
      .then((instance) => receive(instance), (error) => {
        errorLines.push(String(error));
        ended(1);
      });
    return {};
  },
  print: (line) => console.log(line),
  printErr: (line) => {
    errorLines.push(line);
    console.warn(line);
  },
};
// Two tabs would each copy their own files over the other's: the game plays in one tab of a
// browser at a time. The lock is held until this page goes away. (Pages served over plain
// HTTP from elsewhere than this machine have no locks; there the check is left out.)
function holdTheFiles() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((held) => {
    navigator.locks.request('wexhollow-files', { ifAvailable: true }, (lock) => {
      held(lock !== null);
      return lock ? new Promise(() => {}) : undefined;
    });
  });
}

if (unavailable) {
  offerNewGame(...unavailable);
} else if (await holdTheFiles()) {
  gameDatabase = openDatabase(kGameDirectory);
  gameDatabase.catch(() => {});  // loadStorage meets the failure
  createWexhollow(module).catch((error) => {
    errorLines.push(String(error));
    ended(1);
  });
} else {
  programEnded = true;
  $('ended').querySelector('p').textContent = 'The game is open in another tab of this browser.';
  $('ended-why').textContent = 'Close it there, then play here.';
  $('play-again').textContent = 'Play here';
  $('ended').hidden = false;
}
