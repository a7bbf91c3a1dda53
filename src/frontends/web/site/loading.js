// @ts-check
// The loading bar: shown from the page's first paint (it is in the page's markup), it follows
// the program's bytes as they arrive and goes at the program's first frame.

/**
 * The bar in its box. The build writes the program's size on it (data-program-bytes), as a
 * compressed download's length tells nothing of the bytes the page reads.
 * @param {HTMLElement} box
 * @param {HTMLProgressElement} bar
 */
export function loadingBar(box, bar) {
  let total = Number(bar.dataset.programBytes) || 0;
  return {
    /** @param {Response} response */
    sized(response) {
      const length = Number(response.headers.get('Content-Length'));
      if (!total && length && !response.headers.get('Content-Encoding')) total = length;
      // Without a size the bar only says that something is under way.
      if (!total) bar.removeAttribute('value');
    },
    /** @param {number} received */
    arrived(received) {
      if (total) bar.value = Math.min(received / total, 1);
    },
    done() { box.hidden = true; },
  };
}
