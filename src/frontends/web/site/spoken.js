// @ts-check
// The printed text goes to a region a screen reader follows, as it would a text stream.

const kSpokenKept = 200;

/** @param {HTMLElement} region @returns {(text: string) => void} */
export function speakerInto(region) {
  return (text) => {
    const lines = text.replaceAll('\f', '\n').split('\n').filter((line) => line.trim() !== '');
    for (const line of lines) {
      const item = document.createElement('div');
      item.textContent = line;
      region.append(item);
    }
    while (region.childElementCount > kSpokenKept) region.firstElementChild?.remove();
  };
}
