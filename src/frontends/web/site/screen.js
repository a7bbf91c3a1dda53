// @ts-check
// The canvas: its size in device pixels, told to the program as it changes, and the screen's
// image the program paints on it.
import { EventKind, eventOf } from './page_codes.js';

/**
 * Where the screen's image lies on the canvas.
 * @typedef {{ x: number, y: number, width: number, height: number, imageWidth: number,
 *             imageHeight: number }} Framing
 * @typedef {{ x: number, y: number, width: number, height: number }} Rectangle
 * @typedef {{ width: number, height: number }} Size
 * @typedef {{ left: number, top: number, right: number, bottom: number }} Area
 */

// The player's choice of scale, kept in the browser: 'fit' (the default) or 'whole'.
const kScaleSetting = 'wexhollow-scale';
/** @returns {'fit' | 'whole'} */
function storedScale() {
  try {
    return localStorage.getItem(kScaleSetting) === 'whole' ? 'whole' : 'fit';
  } catch {
    return 'fit';  // a browser that keeps no settings for this page
  }
}

/**
 * The largest rectangle of the view's shape that fits the canvas, centred.
 * @param {Rectangle} view @param {Size} canvasSize @returns {Rectangle}
 */
function fitted(view, canvasSize) {
  const aspect = view.width / view.height;
  let width = canvasSize.width;
  let height = Math.round(width / aspect);
  if (height > canvasSize.height) {
    height = canvasSize.height;
    width = Math.round(height * aspect);
  }
  width = Math.max(1, width);
  height = Math.max(1, height);
  return { x: (canvasSize.width - width) >> 1, y: (canvasSize.height - height) >> 1, width, height };
}

const isEmpty = (/** @type {Area} */ area) => area.right <= area.left || area.bottom <= area.top;
const wholeOf = (/** @type {Size} */ size) => ({ left: 0, top: 0, right: size.width, bottom: size.height });

/**
 * Along one side, for a change of the image's pixels [from, to) smoothed again on a mapping
 * of `step` canvas pixels an image pixel from `origin`: the image pixels to draw from, two
 * past the change each side, and the canvas pixels to keep, past the blend of its edges.
 * @param {number} from @param {number} to @param {number} size the image's side
 * @param {number} step @param {number} origin @param {number} extent the shown side
 */
function smoothedSpan(from, to, size, step, origin, extent) {
  return {
    first: Math.max(0, from - 2),
    last: Math.min(size, to + 2),
    keepFrom: Math.max(origin, Math.floor(origin + (from - 1) * step) - 1),
    keepTo: Math.min(origin + extent, Math.ceil(origin + (to + 1) * step) + 1),
  };
}

/**
 * The canvas's size in device pixels. Chromium's device emulation gives the device box in
 * CSS pixels; a box that disagrees with CSS pixels times the ratio is such a one.
 * @param {HTMLCanvasElement} canvas @param {ResizeObserverEntry} [entry] @returns {Size}
 */
function devicePixelsOf(canvas, entry) {
  const css = entry?.contentBoxSize?.[0] ?? { inlineSize: canvas.clientWidth, blockSize: canvas.clientHeight };
  const wanted = { width: css.inlineSize * devicePixelRatio, height: css.blockSize * devicePixelRatio };
  const box = entry?.devicePixelContentBoxSize?.[0];
  const trusted = box && Math.abs(box.inlineSize - wanted.width) < 2 &&
    Math.abs(box.blockSize - wanted.height) < 2;
  const width = trusted ? box.inlineSize : Math.round(wanted.width);
  const height = trusted ? box.blockSize : Math.round(wanted.height);
  return { width: Math.max(1, Math.min(width, 0xFFFF)), height: Math.max(1, Math.min(height, 0xFFFF)) };
}

/**
 * The screen on this canvas; `post` hands the program a change of its size.
 *
 * The program paints its image with the viewport of the largest whole-number scale. At the
 * 'whole' setting that is what the canvas shows, without smoothing. At 'fit' (sharp scaling)
 * the image is first enlarged by the smallest whole numbers that reach the fitted size,
 * without smoothing, then smoothed down to the largest rectangle of the screen's 4:3 shape
 * the canvas holds: pixels stay square and their edges blur by at most one canvas pixel.
 * @param {HTMLCanvasElement} canvas
 * @param {(event: number) => void} post
 */
export function screenOn(canvas, post) {
  const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d', { alpha: false }));
  // The screen's own pixels, as the program last gave them, and enlarged by whole numbers.
  const image = document.createElement('canvas');
  const imageContext = /** @type {CanvasRenderingContext2D} */ (image.getContext('2d'));
  const enlarged = document.createElement('canvas');
  const enlargedContext = /** @type {CanvasRenderingContext2D} */ (enlarged.getContext('2d', { alpha: false }));
  // The program's pixels as they are now (its memory may have moved since the last paint),
  // and the rows the image canvas has not taken yet: it is needed only for a drawing from the
  // whole image and the screenshot, so a key does not pay for it.
  /** @type {() => Uint8ClampedArray<ArrayBuffer>} */
  let pixelsNow = () => new Uint8ClampedArray(4);
  let stale = { top: 0, bottom: 0 };
  /** @type {ImageData | null} the last area enlarged, kept for the next one of its size */
  let enlargedArea = null;
  const painted = { count: 0, last: 0 };
  let scale = storedScale();
  let drawable = { width: 1, height: 1 };
  /** @type {Framing | null} */
  let framing = null;
  // What the program last asked for, so that a change of the setting can draw it again.
  /** @type {{ view: Rectangle, canvasSize: Size } | null} */
  let asked = null;

  new ResizeObserver((entries) => {
    drawable = devicePixelsOf(canvas, entries[0]);
    post(eventOf(EventKind.Resize));
  }).observe(canvas);
  // A move to a screen of another pixel density, or the browser's zoom, changes the canvas's
  // device pixels.
  function watchPixelRatio() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      drawable = devicePixelsOf(canvas);
      post(eventOf(EventKind.Resize));
      watchPixelRatio();
    }, { once: true });
  }
  watchPixelRatio();
  drawable = devicePixelsOf(canvas);

  /** @param {Size} canvasSize */
  function clear(canvasSize) {
    if (canvas.width !== canvasSize.width) canvas.width = canvasSize.width;
    if (canvas.height !== canvasSize.height) canvas.height = canvasSize.height;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvasSize.width, canvasSize.height);
  }

  /** The image canvas with every row the program gave. */
  function imageUpToDate() {
    const { top, bottom } = stale;
    if (bottom <= top) return;
    const rows = pixelsNow().subarray(top * image.width * 4, bottom * image.width * 4);
    imageContext.putImageData(new ImageData(rows, image.width, bottom - top), 0, top);
    stale = { top: 0, bottom: 0 };
  }

  /**
   * The image's area into the enlarged canvas, each pixel repeated `across` times and each
   * row `down` times: the same pixels as an unsmoothed drawing, without a copy of a whole
   * canvas for a drawing from one.
   * @param {Area} area @param {number} across @param {number} down
   */
  function enlargeArea({ left, top, right, bottom }, across, down) {
    const width = image.width;
    const wide = (right - left) * across;
    const rows = (bottom - top) * down;
    if (enlargedArea?.width !== wide || enlargedArea.height !== rows) enlargedArea = new ImageData(wide, rows);
    const pixels = pixelsNow();
    const from = new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4);
    const to = new Uint32Array(enlargedArea.data.buffer);
    let at = 0;
    for (let y = top; y < bottom; ++y) {
      const rowStart = at;
      const end = y * width + right;
      if (across === 2) {
        for (let x = y * width + left; x < end; ++x, at += 2) to[at] = to[at + 1] = from[x];
      } else {
        for (let x = y * width + left; x < end; ++x) for (let copy = 0; copy < across; ++copy) to[at++] = from[x];
      }
      for (let copy = 1; copy < down; ++copy, at += wide) to.copyWithin(at, rowStart, rowStart + wide);
    }
    enlargedContext.putImageData(enlargedArea, left * across, top * down);
  }

  /**
   * At the whole-number setting: a whole-number scale puts each image pixel on whole canvas
   * pixels, so the changed area draws alone; at one canvas pixel a pixel it goes straight on
   * from the band of its rows (a drawing from the image would take a copy of all of it).
   * @param {ImageData | null} band @param {Area} area @param {Rectangle} view
   * @param {Size} canvasSize @param {boolean} moved
   */
  function paintWhole(band, area, view, canvasSize, moved) {
    const { width, height } = image;
    const scaleBy = view.height / height;
    const { left, top, right, bottom } = area;
    if (moved || !Number.isInteger(scaleBy) || view.width !== width * scaleBy) {
      imageUpToDate();
      clear(canvasSize);
      context.imageSmoothingEnabled = false;
      context.drawImage(image, 0, 0, width, height, view.x, view.y, view.width, view.height);
    } else if (band && scaleBy === 1) {
      context.putImageData(band, view.x, view.y + top, left, 0, right - left, bottom - top);
    } else if (band) {
      imageUpToDate();
      context.drawImage(image, left, top, right - left, bottom - top, view.x + left * scaleBy,
                        view.y + top * scaleBy, (right - left) * scaleBy, (bottom - top) * scaleBy);
    }
    return view;
  }

  /**
   * At the fit setting: the changed area is enlarged, and the canvas pixels it reaches
   * smoothed again from the enlarged image (clipped, so they come out as a whole drawing's).
   * @param {Area} area @param {Rectangle} view @param {Size} canvasSize @param {boolean} moved
   */
  function paintFitted(area, view, canvasSize, moved) {
    const { width, height } = image;
    const shown = fitted(view, canvasSize);
    const across = Math.ceil(shown.width / width);
    const down = Math.ceil(shown.height / height);
    if (enlarged.width !== width * across || enlarged.height !== height * down) {
      enlarged.width = width * across;
      enlarged.height = height * down;
      area = wholeOf(image);
      moved = true;
    }
    const { left, top, right, bottom } = area;
    if ((right - left) * (bottom - top) > (width * height) / 8) {
      // Many pixels (a whole image, a drawing): the canvas enlarges them far faster than a
      // loop here, which is quicker only for a key's few cells.
      imageUpToDate();
      enlargedContext.imageSmoothingEnabled = false;
      enlargedContext.drawImage(image, left, top, right - left, bottom - top, left * across,
                                top * down, (right - left) * across, (bottom - top) * down);
    } else if (!isEmpty(area)) {
      enlargeArea(area, across, down);
    }
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    if (moved) {
      clear(canvasSize);
      context.drawImage(enlarged, shown.x, shown.y, shown.width, shown.height);
    } else if (!isEmpty(area)) {
      // The changed area and two pixels more each side are smoothed again, on the same
      // mapping as a whole drawing; the canvas keeps only the pixels they reach.
      const columnWidth = shown.width / width;
      const rowHeight = shown.height / height;
      const columns = smoothedSpan(left, right, width, columnWidth, shown.x, shown.width);
      const rows = smoothedSpan(top, bottom, height, rowHeight, shown.y, shown.height);
      context.save();
      context.beginPath();
      context.rect(columns.keepFrom, rows.keepFrom, columns.keepTo - columns.keepFrom,
                   rows.keepTo - rows.keepFrom);
      context.clip();
      context.drawImage(enlarged, columns.first * across, rows.first * down,
                        (columns.last - columns.first) * across, (rows.last - rows.first) * down,
                        shown.x + columns.first * columnWidth, shown.y + rows.first * rowHeight,
                        (columns.last - columns.first) * columnWidth,
                        (rows.last - rows.first) * rowHeight);
      context.restore();
    }
    return shown;
  }

  /**
   * @param {Area} area the image's pixels that changed
   * @param {Rectangle} view @param {Size} canvasSize
   * @param {ImageData | null} band the rows they are on, when the program gave them
   */
  function draw(area, view, canvasSize, band) {
    const moved = canvas.width !== canvasSize.width || canvas.height !== canvasSize.height ||
      !framing || framing.imageWidth !== image.width || framing.imageHeight !== image.height ||
      !asked || ['x', 'y', 'width', 'height'].some((key) => view[key] !== asked?.view[key]);
    const shown = scale === 'whole' ? paintWhole(band, area, view, canvasSize, moved)
                                    : paintFitted(area, view, canvasSize, moved);
    framing = { ...shown, imageWidth: image.width, imageHeight: image.height };
    asked = { view, canvasSize };
  }

  /**
   * An area of the image changed. Only it goes to the canvas (and its rows to the image),
   * unless the canvas or the viewport changed: then black and the whole image.
   * @param {() => Uint8ClampedArray<ArrayBuffer>} pixels a view of the image in the program's memory as it is now
   * @param {Size} size the image's
   * @param {Area} area
   * @param {Rectangle} view the largest whole-number scale's
   * @param {Size} canvasSize the drawable the view was fitted to
   */
  function paint(pixels, size, area, view, canvasSize) {
    const { width, height } = size;
    pixelsNow = pixels;
    if (image.width !== width || image.height !== height) {
      image.width = width;
      image.height = height;
      area = wholeOf(size);
      stale = { top: 0, bottom: 0 };
    }
    const { top, bottom } = area;
    if (!isEmpty(area)) {
      stale = stale.bottom > stale.top
        ? { top: Math.min(top, stale.top), bottom: Math.max(bottom, stale.bottom) } : { top, bottom };
    }
    const band = !isEmpty(area) && scale === 'whole'
      ? new ImageData(pixels().subarray(top * width * 4, bottom * width * 4), width, bottom - top)
      : null;
    draw(area, view, canvasSize, band);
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
    /** @returns {'fit' | 'whole'} */
    scale: () => scale,
    /**
     * Shows the screen at this scale from now on, and keeps the choice in the browser.
     * @param {'fit' | 'whole'} chosen
     */
    setScale(chosen) {
      scale = chosen;
      try {
        localStorage.setItem(kScaleSetting, chosen);
      } catch {
        // kept for this page only
      }
      if (asked) {
        framing = null;
        draw(wholeOf(image), asked.view, asked.canvasSize, null);
      }
    },
    /** The screen's own pixels as a PNG, as the window's screenshots are. */
    screenshot: () => {
      imageUpToDate();
      return new Promise((resolve) => image.toBlob(resolve, 'image/png'));
    },
  };
}
