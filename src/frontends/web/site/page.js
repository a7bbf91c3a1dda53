// @ts-check
// The page around the game, at its start: it compiles the program, wires the screen, the
// keys, the files and the recordings to it, starts it with the address's options and says
// when it has ended.
import createWexhollow from './wexhollow.js';
import { post, takeEvent, waitEvent } from './events.js';
import { download, gameFilesOf } from './files.js';
import { keyboardFocuser, listenForKeys } from './keys.js';
import { placeRecording, offerReplays, recordingToPlay } from './recordings.js';
import { screenOn } from './screen.js';
import { speakerInto } from './spoken.js';
import { installTestHook } from './test_hook.js';
import { EventKind, eventOf } from './page_codes.js';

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

// Two tabs would each copy their own files over the other's: the game plays in one tab of a
// browser at a time. The lock is held until this page goes away, or lets go when this page
// plays no game. (Pages served over plain HTTP from elsewhere than this machine have no locks;
// there the check is left out.) It is asked for at once: the browser takes some 30 ms to
// answer, as long as the rest of the page's start.
let letGoOfTheFiles = () => {};
/** @returns {Promise<boolean>} */
function holdTheFiles() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((held) => {
    navigator.locks.request('wexhollow-files', { ifAvailable: true }, (lock) => {
      held(lock !== null);
      return lock ? new Promise((release) => { letGoOfTheFiles = () => release(undefined); })
                  : undefined;
    });
  });
}
const filesHeld = holdTheFiles();
let playsHere = true;

const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
const byId = {
  canvas: /** @type {HTMLCanvasElement} */ ($('screen')),
  typing: /** @type {HTMLInputElement} */ ($('typing')),
  ended: $('ended'),
  endedWhy: $('ended-why'),
  playAgain: /** @type {HTMLButtonElement} */ ($('play-again')),
  newGame: /** @type {HTMLButtonElement} */ ($('new-game')),
  files: $('files'),
  fileMessage: $('file-message'),
};

// The Emscripten module: the program's memory and file system once it runs.
/** @type {any} */
const program = {};
/** @type {number | null} */
let exitStatus = null;
let programEnded = false;
/** @type {string[]} */
const errorLines = [];

const screen = screenOn(byId.canvas, post);
listenForKeys(byId.typing, {
  post,
  ended: () => programEnded,
  longestAnswer: () => (program._wexhollow_longest_answer ? program._wexhollow_longest_answer() : null),
});
const focusKeyboard = keyboardFocuser(byId.typing);
$('stage').addEventListener('click', focusKeyboard);
$('enter').addEventListener('click', (event) => {
  post(eventOf(EventKind.Enter));
  focusKeyboard(event);
});

const files = gameFilesOf(program, {
  list: /** @type {HTMLUListElement} */ ($('file-list')),
  none: $('no-files'),
  upload: /** @type {HTMLInputElement} */ ($('upload')),
  message: byId.fileMessage,
});

$('files-button').addEventListener('click', (event) => {
  byId.files.hidden = !byId.files.hidden;
  /** @type {HTMLElement} */ (event.currentTarget).setAttribute('aria-expanded', String(!byId.files.hidden));
  files.listFiles();
});
offerReplays(/** @type {HTMLInputElement} */ ($('replay')), (why) => {
  byId.fileMessage.textContent = why;
  byId.files.hidden = false;
});
$('full-screen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else $('stage').requestFullscreen().catch(() => {});
  focusKeyboard();
});
$('screenshot').addEventListener('click', async () => {
  focusKeyboard();
  const blob = await screen.screenshot();
  if (blob) download(blob, 'wexhollow.png');
});

/** @param {number} status */
function ended(status) {
  programEnded = true;
  files.listFiles();
  const why = errorLines.length ? errorLines.join('\n') : `The program ended with status ${status}.`;
  byId.endedWhy.textContent = why;
  byId.ended.hidden = false;
  exitStatus = status;
  byId.playAgain.focus();
}
byId.playAgain.addEventListener('click', () => location.reload());

// A page that plays no game says why, and what the player may do.
/** @param {string} headline @param {string} why */
function stopped(headline, why) {
  programEnded = true;
  /** @type {HTMLElement} */ (byId.ended.querySelector('p')).textContent = headline;
  byId.endedWhy.textContent = why;
  byId.ended.hidden = false;
}
byId.newGame.addEventListener('click', () => {
  const address = new URL(location.href);
  address.searchParams.delete('replay');
  address.searchParams.delete('speed');
  location.assign(address);
});

/** @type {Record<string, Function>} */
const page = {
  nextEvent: takeEvent,
  waitEvent,
  drawableSize: screen.drawableSize,
  // The program starts before the lock is known; a tab without it keeps no frame.
  paint: (/** @type {Parameters<typeof screen.paint>} */ ...frame) => {
    if (playsHere) screen.paint(...frame);
  },
  say: speakerInto($('spoken')),
  // The program starts while the lock is asked for; without it, it waits here for good.
  loadStorage: (/** @type {string} */ directory) =>
    filesHeld.then((held) => (held ? files.loadStorage(directory) : new Promise(() => {}))),
  keepFile: files.keepFile,
  ended,
};
installTestHook(page, {
  status: () => exitStatus,
  painted: screen.painted,
  framing: screen.framing,
  files: files.names,
  stallStorage: files.stallStorage,
});

// The address's options: ?seed=N plays the game the desktop plays with --seed N; ?replay=
// plays a recording, ?speed=X as many times as fast (the desktop's --replay and --speed).
const options = new URLSearchParams(location.search);
const { recording, unavailable } = await recordingToPlay(options);
const moduleArguments = [];
if (recording !== null) {
  moduleArguments.push('--replay', recording.name);
  if (options.has('speed')) moduleArguments.push('--speed', options.get('speed'));
} else if (options.has('seed')) {
  moduleArguments.push('--seed', options.get('seed'));
}

Object.assign(program, {
  page,
  arguments: moduleArguments,
  preRun: [() => {
    if (recording !== null) placeRecording(program.FS, recording);
  }],
  instantiateWasm: (/** @type {WebAssembly.Imports} */ imports,
                    /** @type {(instance: WebAssembly.Instance) => void} */ receive) => {
    compiledProgram.then((compiled) => WebAssembly.instantiate(compiled, imports))
      .then((instance) => receive(instance), (error) => {
        errorLines.push(String(error));
        ended(1);
      });
    return {};
  },
  print: (/** @type {string} */ line) => console.log(line),
  printErr: (/** @type {string} */ line) => {
    errorLines.push(line);
    console.warn(line);
  },
});

if (unavailable) {
  // A recording that cannot be had starts no game: a new game is the player's choice.
  filesHeld.then(() => letGoOfTheFiles());
  stopped(...unavailable);
  byId.playAgain.hidden = true;
  byId.newGame.hidden = false;
  byId.newGame.focus();
} else {
  // The game's storage opens and the program starts while the lock is asked for; a tab that
  // gets no lock only looks.
  files.openGameDatabase();
  createWexhollow(program).catch((error) => {
    errorLines.push(String(error));
    ended(1);
  });
  if (!await filesHeld) {
    // The program waits for good for its files; a frame it drew already goes.
    playsHere = false;
    const drawn = /** @type {CanvasRenderingContext2D} */ (byId.canvas.getContext('2d'));
    drawn.fillRect(0, 0, byId.canvas.width, byId.canvas.height);
    stopped('The game is open in another tab of this browser.', 'Close it there, then play here.');
    byId.playAgain.textContent = 'Play here';
  }
}
