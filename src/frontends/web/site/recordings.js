// @ts-check
// Recordings played in the page: one picked or dropped plays from a fresh start, handed over
// the reload; one named in the address is fetched.
import { reloadWithNote, takeNote } from './reload_note.js';

// It waits over the reload in the browser's IndexedDB, which keeps a file as large as any the
// program may be handed; the note over the reload (reload_note.js) says which one is the tab's.
const kReplayKey = 'wexhollow-replay';
const kHandOverDatabase = 'wexhollow-replay';
const kHandOverStore = 'recordings';
// The program reads the recording from a directory of its own under the recording's own name,
// so that its messages name it as the desktop's do (--replay 'game.rec': ...).
const kReplayDirectory = '/replay';

/**
 * One request on the hand-over's store; its result once its transaction is done.
 * @param {IDBTransactionMode} mode
 * @param {(store: IDBObjectStore) => IDBRequest} request
 * @returns {Promise<any>}
 */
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

/**
 * Keeps the file for the next page and loads it; `refused` hears why it could not be kept.
 * @param {File} file
 * @param {(why: string) => void} refused
 */
async function playRecording(file, refused) {
  const key = `${Date.now()}-${Math.random()}`;
  try {
    await handOver('readwrite', (store) => store.put(file, key));
  } catch (error) {
    refused(`${file.name} cannot be kept for the replay: ${error.message}`);
    return;
  }
  reloadWithNote(kReplayKey, key);
}

/**
 * A recording picked in this field or dropped on the page plays from a fresh start.
 * @param {HTMLInputElement} picker
 * @param {(why: string) => void} refused
 */
export function offerReplays(picker, refused) {
  picker.addEventListener('change', () => {
    const file = picker.files?.[0];
    if (file) playRecording(file, refused);
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (file) playRecording(file, refused);
  });
}

/** @typedef {{ name: string, bytes: Uint8Array }} Recording */

/**
 * The recording the last page handed over, taken out of the store; null when there is none.
 * @returns {Promise<Recording | null>}
 */
async function handedOverRecording() {
  const key = takeNote(kReplayKey);
  if (key === null) return null;
  const file = await handOver('readonly', (store) => store.get(key));
  if (!file) throw new Error('it was not kept in this browser');
  try {
    return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  } finally {
    await handOver('readwrite', (store) => store.delete(key)).catch(() => {});
  }
}

/** @param {string} address @returns {Promise<Recording>} */
async function fetchedRecording(address) {
  const response = await fetch(new URL(address, location.href));
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
  return { name: address.split('/').pop() ?? '', bytes: new Uint8Array(await response.arrayBuffer()) };
}

const replayName = (/** @type {string} */ name) =>
  (['', '.', '..'].includes(name) ? 'recording' : name);

/**
 * The recording this page plays, from the last page or the address's ?replay=; `unavailable`
 * holds the headline and the reason when one was meant but cannot be had.
 * @param {URLSearchParams} options
 * @returns {Promise<{ recording: Recording | null, unavailable: [string, string] | null }>}
 */
export async function recordingToPlay(options) {
  /** @type {Recording | null} */
  let recording = null;
  try {
    recording = await handedOverRecording();
  } catch (error) {
    return { recording: null, unavailable: ['The recording could not be read.', error.message] };
  }
  if (recording === null && options.has('replay')) {
    const address = /** @type {string} */ (options.get('replay'));
    try {
      recording = await fetchedRecording(address);
    } catch (error) {
      return { recording: null,
               unavailable: ['The recording could not be fetched.', `${address}: ${error.message}`] };
    }
  }
  if (recording) recording.name = replayName(recording.name);
  return { recording, unavailable: null };
}

/**
 * Puts the recording where the program reads it, and makes that its directory.
 * @param {any} program the Emscripten module, with its file system's calls
 * @param {Recording} recording
 */
export function placeRecording(program, recording) {
  program.FS_mkdir(kReplayDirectory);
  program.FS_chdir(kReplayDirectory);
  program.FS_writeFile(recording.name, recording.bytes, { canOwn: true });
}
