// @ts-check
// The canvas: its size in device pixels, told to the program as it changes, and the screen's
// image the program paints on it.
import { EventKind, eventOf } from './page_codes.js';

/**
 * Where the program put the screen's image on the canvas.
 * @typedef {{ x: number, y: number, width: number, height: number, imageWidth: number,
 *             imageHeight: number }} Framing
 */

/**
 * The screen on this canvas; `post` hands the program a change of its size.
 * @param {HTMLCanvasElement} canvas
 * @param {(event: number) => void} post
 */
export function screenOn(canvas, post) {
  const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d', { alpha: false }));
  // The screen's own pixels, as the program last gave them.
  const image = document.createElement('canvas');
  const imageContext = /** @type {CanvasRenderingContext2D} */ (image.getContext('2d'));
  const painted = { count: 0, last: 0 };
  let drawable = { width: 1, height: 1 };
  /** @type {Framing | null} */
  let framing = null;

  /** @param {ResizeObserverEntry} [entry] */
  function measure(entry) {
    const box = entry?.devicePixelContentBoxSize?.[0];
    const width = box ? box.inlineSize : Math.round(canvas.clientWidth * devicePixelRatio);
    const height = box ? box.blockSize : Math.round(canvas.clientHeight * devicePixelRatio);
    drawable = { width: Math.max(1, Math.min(width, 0xFFFF)), height: Math.max(1, Math.min(height, 0xFFFF)) };
  }
  new ResizeObserver((entries) => {
    measure(entries[0]);
    post(eventOf(EventKind.Resize));
  }).observe(canvas);
  // A move to a screen of another pixel density changes the canvas's device pixels.
  function watchPixelRatio() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      measure();
      post(eventOf(EventKind.Resize));
      watchPixelRatio();
    }, { once: true });
  }
  watchPixelRatio();
  measure();

  /**
   * The rows [top, bottom) of the image changed. Only they go to the image and then to the
   * canvas, unless the canvas or the framing changed: then black and the whole image.
   * @param {Uint8ClampedArray<ArrayBuffer>} pixels the program's own memory: the image data is a view of it
   * @param {{ width: number, height: number }} size the image's
   * @param {{ top: number, bottom: number }} rows
   * @param {{ x: number, y: number, width: number, height: number }} view
   * @param {{ width: number, height: number }} canvasSize the drawable the view was fitted to
   */
  function paint(pixels, size, rows, view, canvasSize) {
    const { width, height } = size;
    let { top, bottom } = rows;
    if (image.width !== width || image.height !== height) {
      image.width = width;
      image.height = height;
      top = 0;
      bottom = height;
    }
    /** @type {Framing} */
    const framed = { ...view, imageWidth: width, imageHeight: height };
    const moved = canvas.width !== canvasSize.width || canvas.height !== canvasSize.height ||
      !framing || Object.keys(framed).some((key) => framed[key] !== framing?.[key]);
    const band = bottom > top &&
      new ImageData(pixels.subarray(top * width * 4, bottom * width * 4), width, bottom - top);
    if (band) imageContext.putImageData(band, 0, top);
    // A whole-number scale puts each image row on whole canvas rows, so a band draws alone;
    // at one canvas pixel a pixel it goes straight on (a drawing from the image would take a
    // copy of all of it).
    const scale = view.height / height;
    if (moved || !Number.isInteger(scale) || view.width !== width * scale) {
      if (canvas.width !== canvasSize.width) canvas.width = canvasSize.width;
      if (canvas.height !== canvasSize.height) canvas.height = canvasSize.height;
      context.imageSmoothingEnabled = false;
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvasSize.width, canvasSize.height);
      context.drawImage(image, 0, 0, width, height, view.x, view.y, view.width, view.height);
    } else if (band && scale === 1) {
      context.putImageData(band, view.x, view.y + top);
    } else if (band) {
      context.drawImage(image, 0, top, width, bottom - top, view.x, view.y + top * scale,
                        view.width, (bottom - top) * scale);
    }
    framing = framed;
    if (painted.count === 0) performance.mark('wexhollow-first-frame');
    ++painted.count;
    painted.last = performance.now();
  }

  return {
    paint,
    /** The canvas's device pixels, packed as the program reads them. */
    drawableSize: () => (drawable.width << 16) | drawable.height,
    /** @returns {Framing | null} */
    framing: () => framing,
    /** How many paints there have been, and when the last one was. */
    painted: () => ({ ...painted }),
    /** The screen's own pixels as a PNG, as the window's screenshots are. */
    screenshot: () => new Promise((resolve) => image.toBlob(resolve, 'image/png')),
  };
}
