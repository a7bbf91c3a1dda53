// @ts-check
// What the browser tests and the benchmarks read, as window.wexhollow: the grid's text, how
// the program ended, the paints and the files. The program hands the grid here only for it.

/**
 * @typedef {object} Observed
 * @property {() => number | null} status the program's exit status, once it has ended
 * @property {() => { count: number, last: number }} painted
 * @property {() => object | null} framing where the image lies on the canvas
 * @property {() => string[]} files
 * @property {(stalled: boolean) => void} stallStorage
 */

/**
 * Installs the hook, and on the page object the calls that hand it the grid.
 * @param {Record<string, Function>} page the calls the program makes
 * @param {Observed} observed
 */
export function installTestHook(page, observed) {
  // The grid as the program last showed it, and the code page that turns its bytes into text.
  // The bytes are read in the program's memory, as they are when asked.
  /** @type {{ bytes: () => Uint8Array, columns: number }} */
  let grid = { bytes: () => new Uint8Array(0), columns: 80 };
  /** @type {Uint32Array | null} */
  let codePage = null;
  page.showGrid = (/** @type {() => Uint8Array} */ bytes, /** @type {number} */ columns) => {
    grid = { bytes, columns };
  };
  // The program lets go of them.
  page.keepGrid = () => {
    const kept = grid.bytes().slice();
    grid = { bytes: () => kept, columns: grid.columns };
  };
  page.setCodePage = (/** @type {Uint32Array} */ characters) => { codePage = characters; };

  function gridText() {
    const table = /** @type {Uint32Array} */ (codePage);
    let text = '';
    const bytes = grid.bytes();
    for (let at = 0; at < bytes.length; at += grid.columns) {
      const row = bytes.subarray(at, at + grid.columns);
      text += `${String.fromCodePoint(...Array.from(row, (byte) => table[byte]))}\n`;
    }
    return text;
  }

  Object.defineProperty(window, 'wexhollow', {
    value: {
      get status() { return observed.status(); },
      // The paints, and when the last one was: the benchmarks' key-to-canvas time.
      get paints() { return observed.painted().count; },
      get lastPaint() { return observed.painted().last; },
      text: () => (codePage ? gridText() : ''),
      files: () => observed.files(),
      viewport: () => observed.framing(),
      stallStorage: (/** @type {boolean} */ stalled) => observed.stallStorage(stalled),
    },
  });
}
