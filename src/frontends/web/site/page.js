// @ts-check
// The page around the game, at its start: it wires the screen, the keys, the files and the
// recordings to the program compile_program.js compiles, starts it with the address's options
// and says when it has ended.
import { compileBegun, compiledProgram, followProgram, hasWebAssembly, ProgramUnavailable }
  from './compile_program.js';
import { post, takeEvent, waitEvent } from './events.js';
import { gameFilesOf } from './files.js';
import { wireControls } from './controls.js';
import { gameFocus, listenForKeys, listenToPad } from './keys.js';
import { placeRecording, recordingToPlay } from './recordings.js';
import { screenOn } from './screen.js';
import { speakerInto } from './spoken.js';
import { installTestHook } from './test_hook.js';
import { endedBox, endingWords, failureWords } from './endings.js';
import { loadingBar } from './loading.js';
import { offerUpdates } from './offline.js';
import { answerTheLoad, loadOnNextStart } from './load_save.js';
import { kRecordingPath, shareAndRecord } from './share.js';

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
const loading = loadingBar($('loading'), /** @type {HTMLProgressElement} */ ($('loading-bar')));
followProgram(loading);
// The page's own set-up and the glue's wait until the program's compile has begun: it runs
// beside them, away from this thread.
await compileBegun;
const glue = import('./wexhollow.js');
glue.catch(() => {});

const byId = {
  canvas: /** @type {HTMLCanvasElement} */ ($('screen')),
  typing: /** @type {HTMLInputElement} */ ($('typing')),
  ended: $('ended'),
  endedWhy: $('ended-why'),
  playAgain: /** @type {HTMLButtonElement} */ ($('play-again')),
  newGame: /** @type {HTMLButtonElement} */ ($('new-game')),
  tryAgain: /** @type {HTMLButtonElement} */ ($('try-again')),
  withoutSeed: /** @type {HTMLButtonElement} */ ($('without-seed')),
  notice: $('notice'),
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

// Keys answered since the game's files were last kept: leaving then asks first.
let unsavedProgress = false;
/** @param {number} event */
const postKey = (event) => {
  unsavedProgress = true;
  post(event);
};
window.addEventListener('beforeunload', (event) => {
  if (!unsavedProgress || programEnded) return;
  event.preventDefault();
  event.returnValue = '';
});

const screen = screenOn(byId.canvas, post);
listenForKeys(byId.typing, {
  post: postKey,
  ended: () => programEnded,
  longestAnswer: () => (program._wexhollow_longest_answer ? program._wexhollow_longest_answer() : null),
});
const stage = $('stage');
const focus = gameFocus(stage, byId.typing);
listenToPad($('pad'), stage, focus, postKey);

const files = gameFilesOf(program, {
  list: /** @type {HTMLUListElement} */ ($('file-list')),
  none: $('no-files'),
  upload: /** @type {HTMLInputElement} */ ($('upload')),
  message: byId.fileMessage,
});

wireControls({ screen, focus, files, filesPanel: byId.files, message: byId.fileMessage });

const share = shareAndRecord(program, {
  line: $('share'),
  seed: /** @type {HTMLOutputElement} */ ($('seed')),
  copy: /** @type {HTMLButtonElement} */ ($('copy-link')),
  message: $('share-message'),
  record: /** @type {HTMLButtonElement} */ ($('record')),
});

const options = new URLSearchParams(location.search);
const sayEnded = endedBox({
  box: byId.ended,
  headline: $('ended-title'),
  why: byId.endedWhy,
  saves: /** @type {HTMLUListElement} */ ($('ended-saves')),
  buttons: { playAgain: byId.playAgain, newGame: byId.newGame, tryAgain: byId.tryAgain, withoutSeed: byId.withoutSeed },
}, { saves: () => files.saves(), load: loadOnNextStart });

/** @param {number} status @param {number} ending @param {string} text */
function ended(status, ending, text) {
  programEnded = true;
  loading.done();
  files.listFiles();
  exitStatus = status;
  sayEnded(endingWords(ending, text, {
    errorLines,
    seed: options.get('seed'),
    largestSeed: program._wexhollow_largest_seed(),
  }));
}

// The program could not be had or run: the page says so, and offers to try again.
/** @param {'missing' | 'broken' | 'no-webassembly'} why */
function failed(why) {
  if (programEnded) return;
  programEnded = true;
  loading.done();
  exitStatus = 1;
  sayEnded(failureWords(why));
}
/** @param {unknown} error */
const failedWith = (error) => failed(error instanceof ProgramUnavailable ? error.why : 'broken');

// A page that plays no game says why, and what the player may do.
/** @param {string} headline @param {string} why */
function stopped(headline, why) {
  programEnded = true;
  loading.done();
  sayEnded({ headline, why, actions: ['newGame'] });
}
byId.playAgain.addEventListener('click', () => location.reload());
byId.tryAgain.addEventListener('click', () => location.reload());
byId.newGame.addEventListener('click', () => {
  const address = new URL(location.href);
  address.searchParams.delete('replay');
  address.searchParams.delete('speed');
  location.assign(address);
});
// The address without the seed it could not play.
byId.withoutSeed.addEventListener('click', () => {
  const address = new URL(location.href);
  address.searchParams.delete('seed');
  location.assign(address);
});

const speaker = speakerInto($('spoken'));
// The first frame ends the loading, and the game has begun: its recording names its seed.
// The service worker fetches the whole site to keep it only then, so that a first visit's
// download goes to the first frame first.
let firstFrameShown = false;
function showedFirstFrame() {
  firstFrameShown = true;
  loading.done();
  share.begun();
  offerUpdates($('update'), /** @type {HTMLButtonElement} */ ($('update-reload')));
}
/** @type {Record<string, Function>} */
const page = {
  nextEvent: takeEvent,
  waitEvent: (/** @type {number} */ milliseconds, /** @type {number} */ kind,
              /** @type {(event: number) => void} */ woken) => {
    speaker.waiting(kind);
    waitEvent(milliseconds, woken);
  },
  drawableSize: screen.drawableSize,
  // The program starts before the lock is known; a tab without it keeps no frame.
  paint: /** @type {(...frame: Parameters<typeof screen.paint>) => void} */ ((...frame) => {
    if (!playsHere) return;
    screen.paint(...frame);
    if (!firstFrameShown) showedFirstFrame();
  }),
  say: answerTheLoad(speaker.say, post),
  // The program starts while the lock is asked for; without it, it waits here for good.
  // Where the browser refuses its storage (some private windows), the game still plays.
  loadStorage: async (/** @type {string} */ directory) => {
    if (!await filesHeld) return new Promise(() => {});
    const failure = await files.loadStorage(directory);
    if (failure) {
      byId.notice.textContent = 'This browser keeps no files for this page: saves last only while it is open.';
      byId.notice.hidden = false;
    }
    return failure;
  },
  keepFile: async (/** @type {string} */ name) => {
    const failure = await files.keepFile(name);
    if (!failure) unsavedProgress = false;
    return failure;
  },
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
// A game that is not a replay is recorded, for "Record this game".
const { recording, unavailable } = await recordingToPlay(options);
const moduleArguments = [];
if (recording !== null) {
  moduleArguments.push('--replay', recording.name);
  if (options.has('speed')) moduleArguments.push('--speed', options.get('speed'));
} else {
  moduleArguments.push('--record', kRecordingPath);
  if (options.has('seed')) moduleArguments.push('--seed', /** @type {string} */ (options.get('seed')));
}

// The glue reads only these options (INCOMING_MODULE_JS_API in src/main/CMakeLists.txt).
Object.assign(program, {
  page,
  arguments: moduleArguments,
  preRun: [() => {
    if (recording !== null) placeRecording(program, recording);
  }],
  instantiateWasm: (/** @type {WebAssembly.Imports} */ imports,
                    /** @type {(instance: WebAssembly.Instance) => void} */ receive) => {
    compiledProgram.then((compiled) => WebAssembly.instantiate(compiled, imports))
      .then((instance) => receive(instance), failedWith);
    return {};
  },
  // The toolchain's own words for a program that stopped are no sentence for a player.
  onAbort: () => failed('broken'),
  print: (/** @type {string} */ line) => console.log(line),
  printErr: (/** @type {string} */ line) => {
    errorLines.push(line);
    console.warn(line);
  },
});

// A page that starts no game lets go of the files once it holds them.
if (!hasWebAssembly || unavailable) filesHeld.then(() => letGoOfTheFiles());
if (!hasWebAssembly) {
  failed('no-webassembly');
} else if (unavailable) {
  // A recording that cannot be had starts no game: a new game is the player's choice.
  stopped(...unavailable);
} else {
  // The game's storage opens and the program starts while the lock is asked for; a tab that
  // gets no lock only looks.
  files.openGameDatabase();
  // The glue is read only now (index.html preloads it): the program compiles meanwhile.
  glue.then(({ default: createWexhollow }) => createWexhollow(program),
            () => { throw new ProgramUnavailable('missing'); })
    .catch(failedWith);
  if (!await filesHeld) {
    // The program waits for good for its files; a frame it drew already goes.
    playsHere = false;
    const drawn = /** @type {CanvasRenderingContext2D} */ (byId.canvas.getContext('2d'));
    drawn.fillRect(0, 0, byId.canvas.width, byId.canvas.height);
    stopped('The game is open in another tab of this browser.', 'Close it there, then play here.');
    byId.playAgain.textContent = 'Play here';
    byId.playAgain.hidden = false;
    byId.newGame.hidden = true;
  }
}
