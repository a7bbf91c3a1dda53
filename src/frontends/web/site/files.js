// @ts-check
// The game's files: in the program's memory while it plays, each one the game has written
// whole (a save after its rename) kept in IndexedDB as one entry, and the Files panel that
// lists them for download and takes uploads.
import { StorageFailure } from './page_codes.js';

// The database and its layout are the ones the toolchain's IDBFS kept them in: one database
// named for the directory, and under each file's path its time, mode and bytes.
const kDatabaseVersion = 21;
const kFileStore = 'FILE_DATA';
const kFileMode = 0o100666;  // a plain file, as the program's file system makes one
// A write the storage has not taken by then has failed, and the game goes on.
const kStorageWait = 5000;
// The game's own directory (web_main.cpp's).
const kGameDirectory = '/wexhollow';

// What the program's wexhollow_file_kind says a file is.
const kFileKinds = ['', 'a save', 'the unlock file'];

const sizeText = (/** @type {number} */ bytes) =>
  (bytes < 1024 ? `${bytes} bytes` : `${(bytes / 1024).toFixed(1)} KB`);

const failureOf = (/** @type {any} */ error) =>
  (error?.name === 'QuotaExceededError' ? StorageFailure.Full : StorageFailure.Failed);

/** @param {string} name @returns {Promise<IDBDatabase>} */
function openDatabase(name) {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(name, kDatabaseVersion);
    opening.onupgradeneeded = () => {
      const db = opening.result;
      const files = db.objectStoreNames.contains(kFileStore)
        ? /** @type {IDBTransaction} */ (opening.transaction).objectStore(kFileStore)
        : db.createObjectStore(kFileStore);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp');
    };
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = () => reject(opening.error);
  });
}

/**
 * Offers a download of these bytes under this name.
 * @param {Blob} blob
 * @param {string} name
 */
export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

/**
 * Asks the program about a name directly (ccall would wait for the suspended game to finish):
 * `ask` gets the name as the program's text and, after it, room of `replySize` bytes.
 * @template T
 * @param {any} program
 * @param {string} name
 * @param {number} replySize
 * @param {(text: number, reply: number) => T} ask
 */
export function withProgramText(program, name, replySize, ask) {
  const size = program.lengthBytesUTF8(name) + 1;
  const text = program._malloc(size + replySize);
  try {
    program.stringToUTF8(name, text, size);
    return ask(text, text + size);
  } finally {
    program._free(text);
  }
}

/**
 * @typedef {object} FilesPanel
 * @property {HTMLUListElement} list
 * @property {HTMLElement} none shown while there is no file
 * @property {HTMLInputElement} upload
 * @property {HTMLElement} message
 */

/**
 * The files of the program (the Emscripten module, whose file system holds them, its calls
 * exported as FS_readFile and the like) and their panel.
 * @param {any} program
 * @param {FilesPanel} panel
 */
export function gameFilesOf(program, panel) {
  /** @type {IDBDatabase | null} */
  let database = null;
  /** @type {Promise<IDBDatabase> | null} */
  let gameDatabase = null;
  /** @type {string | null} */
  let directory = null;
  let stalled = false;  // the tests' storage that never answers

  // What a save cut off before its rename may have left under an older page: the game's own rule.
  const isTemporaryName = (/** @type {string} */ name) =>
    withProgramText(program, name, 0, (text) => program._wexhollow_temporary_name(text) !== 0);

  /**
   * One transaction on the files; it settles when it has committed (with what `work` gave)
   * or aborted, whatever request failed or the quota it ran into.
   * @template T
   * @param {IDBTransactionMode} mode
   * @param {(files: IDBObjectStore) => T} work
   */
  function transact(mode, work) {
    const transaction = /** @type {IDBDatabase} */ (database).transaction(kFileStore, mode);
    const requests = work(transaction.objectStore(kFileStore));
    /** @type {Promise<T>} */
    const done = new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve(requests);
      transaction.onabort = () => reject(transaction.error);
    });
    return { transaction, done };
  }

  /** @param {Promise<unknown>} answer @param {() => void} onLate */
  function inTime(answer, onLate) {
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => {
        onLate();
        reject(new Error('the storage did not answer'));
      }, kStorageWait);
    });
    return Promise.race([answer, late]).finally(() => clearTimeout(timer));
  }

  /**
   * One write, on its own: a stuck one is given up (and aborted) and holds up no other.
   * Resolves with 0 or why it failed.
   * @param {(files: IDBObjectStore) => unknown} work
   */
  async function write(work) {
    if (!database) return StorageFailure.None;  // without lasting storage the files last while the page is open
    /** @type {IDBTransaction | undefined} */
    let transaction;
    try {
      /** @type {Promise<unknown>} */
      let done = new Promise(() => {});
      if (!stalled) ({ transaction, done } = transact('readwrite', work));
      await inTime(done, () => transaction?.abort());
      return StorageFailure.None;
    } catch (error) {
      return failureOf(error);
    }
  }

  /**
   * The stored files into the directory; what saves cut off before their rename left is
   * removed. The game starts once its files are there, however long the storage takes.
   * @param {string} gameDirectory
   */
  async function loadStorage(gameDirectory) {
    directory = gameDirectory;
    const prefix = `${gameDirectory}/`;
    try {
      // The program may have made it already, to start before its files are in.
      if (!program.FS_analyzePath(gameDirectory).exists) program.FS_mkdir(gameDirectory);
      database = await (gameDirectory === kGameDirectory && gameDatabase ? gameDatabase
                                                                        : openDatabase(gameDirectory));
      const { done } = transact('readonly', (files) => [files.getAllKeys(), files.getAll()]);
      const [keys, entries] = await done;
      /** @type {IDBValidKey[]} */
      const stale = [];
      keys.result.forEach((key, at) => {
        const name = typeof key === 'string' && key.startsWith(prefix) ? key.slice(prefix.length) : '';
        if (isTemporaryName(name)) stale.push(key);
        else if (name && !name.includes('/') && program.FS_isFile(entries.result[at].mode)) {
          program.FS_writeFile(key, entries.result[at].contents);
          // The time it was last written, for the Files panel.
          const written = new Date(entries.result[at].timestamp).getTime();
          if (written) program.FS_utime(key, written, written);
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
    return StorageFailure.None;
  }

  /** @param {string} path */
  function fileEntry(path) {
    if (!program.FS_analyzePath(path).exists) return null;
    const info = program.FS_stat(path);
    return { timestamp: info.mtime, mode: info.mode, contents: program.FS_readFile(path) };
  }

  /**
   * The file of this name as the directory holds it now; a name no longer there leaves the
   * storage too.
   * @param {string} name
   */
  async function keepFile(name) {
    const path = `${directory}/${name}`;
    const entry = fileEntry(path);
    const failure = await write((files) => (entry ? files.put(entry, path) : files.delete(path)));
    listFiles();
    return failure;
  }

  /**
   * An upload goes into the directory only once the storage has taken it.
   * @param {File} file
   * @param {string} name the spelling the game opens, which the page stores the upload under
   */
  async function keepUpload(file, name) {
    try {
      const path = `${directory}/${name}`;
      const contents = new Uint8Array(await file.arrayBuffer());
      const entry = { timestamp: new Date(), mode: kFileMode, contents };
      const failure = await write((files) => files.put(entry, path));
      if (!failure) program.FS_writeFile(path, contents);
      return failure;
    } catch (error) {
      return StorageFailure.Failed;
    } finally {
      listFiles();
    }
  }

  /** The names of the game's files, sorted. @returns {string[]} */
  function names() {
    if (!directory || !program.FS_readdir) return [];
    return program.FS_readdir(directory).filter((/** @type {string} */ name) => {
      if (name.startsWith('.')) return false;  // temporary files of a save being written
      return program.FS_isFile(program.FS_stat(`${directory}/${name}`).mode);
    }).sort();
  }

  // What a file is to the game: the program's own rule.
  const kindOf = (/** @type {string} */ name) =>
    withProgramText(program, name, 0, (text) => kFileKinds[program._wexhollow_file_kind(text)] ?? '');

  /** @param {string} label @param {() => void} act */
  function button(label, act) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = label;
    made.addEventListener('click', act);
    return made;
  }

  /** A file goes from the game's directory and from the storage, once the player is sure. */
  async function remove(/** @type {string} */ name) {
    if (!window.confirm(`Delete ${name}? It cannot be brought back.`)) return;
    const path = `${directory}/${name}`;
    if (program.FS_analyzePath(path).exists) program.FS_unlink(path);
    const failure = await keepFile(name);
    panel.message.textContent = failure ? `${name} is gone from the game, but this browser may keep it`
                                        : `${name} deleted`;
  }

  function listFiles() {
    const shown = names();
    panel.list.replaceChildren(...shown.map((name) => {
      const info = program.FS_stat(`${directory}/${name}`);
      const item = document.createElement('li');
      const title = document.createElement('span');
      title.className = 'file-name';
      title.textContent = name;
      const facts = document.createElement('span');
      facts.className = 'file-facts';
      const kind = kindOf(name);
      facts.textContent = `${kind ? `${kind}, ` : ''}${sizeText(info.size)}, written ${new Date(info.mtime).toLocaleString()}`;
      item.append(title, facts, button(`Download ${name}`, () => {
        const bytes = program.FS_readFile(`${directory}/${name}`);
        download(new Blob([bytes], { type: 'application/octet-stream' }), name);
      }), button(`Delete ${name}`, () => remove(name)));
      return item;
    }));
    panel.none.hidden = shown.length > 0;
  }

  /**
   * The game's own rule for an uploaded file's name: the name to keep the file under, or the
   * console's message when the game could never type the name or find the file.
   * @param {string} name
   */
  function uploadName(name) {
    const replySize = program.lengthBytesUTF8(name) + 65;
    return withProgramText(program, name, replySize, (text, reply) => {
      const accepted = program._wexhollow_upload_name(text, reply, replySize) !== 0;
      return { accepted, reply: /** @type {string} */ (program.UTF8ToString(reply)) };
    });
  }

  panel.upload.addEventListener('change', async () => {
    const file = panel.upload.files?.[0];
    panel.upload.value = '';
    if (!file || !program.FS_writeFile) return;
    const upload = uploadName(file.name);
    if (!upload.accepted) {
      // Isolated, so a name that turns the writing direction cannot turn the message.
      const shown = document.createElement('bdi');
      shown.textContent = file.name;
      panel.message.replaceChildren(`${upload.reply}: `, shown);
      return;
    }
    const failure = await keepUpload(file, upload.reply);
    panel.message.textContent = failure ? `${file.name} could not be stored in this browser`
                                        : `${file.name} uploaded`;
  });

  return {
    // The game's database is opened as soon as the game is sure to start, alongside the
    // program's start; loadStorage takes it from here.
    openGameDatabase() {
      gameDatabase = openDatabase(kGameDirectory);
      gameDatabase.catch(() => {});  // loadStorage meets the failure
    },
    loadStorage,
    keepFile,
    listFiles,
    names,
    saves: () => names().filter((name) => kindOf(name) === kFileKinds[1]),
    /** @param {boolean} stall */
    stallStorage: (stall) => { stalled = stall; },
  };
}
