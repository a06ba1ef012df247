// What leaves the page as a file: the exported picture as a PNG, the write
// list as CSV, offered as downloads, and the texts of an exported picture,
// drawn into its pixels with the field's font.
import { kFieldFont } from './canvas_view.js';

export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name.split(/[\\/]/).pop() || name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// pixels: 0xFFRRGGBB words, encoded by the browser; null when it could not.
export async function encodePng(pixels, width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const image = new ImageData(width, height);
  const bytes = image.data;
  for (let i = 0; i < pixels.length; ++i) {
    const p = pixels[i];
    bytes[4 * i] = (p >>> 16) & 0xff;
    bytes[4 * i + 1] = (p >>> 8) & 0xff;
    bytes[4 * i + 2] = p & 0xff;
    bytes[4 * i + 3] = 255;
  }
  canvas.getContext('2d').putImageData(image, 0, 0);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

// pixels: 0xFFRRGGBB words. Answers the reason it failed, empty on success.
export async function saveImage(pixels, width, height, name) {
  if (width <= 0 || height <= 0) return 'the picture is empty';
  const blob = await encodePng(pixels, width, height);
  if (!blob) return 'the browser could not encode the picture';
  download(blob, name);
  return '';
}

export function saveBytes(bytes, name) {
  download(new Blob([bytes], { type: 'text/csv' }), name);
  return '';
}

// Black text on an opaque white box at (x, y), as the view asks for it,
// into a 0xFFRRGGBB buffer of width x height, clipped to the buffer.
export function drawTextInto(pixels, width, height, x, y, centered, text) {
  const scratch = document.createElement('canvas').getContext('2d');
  scratch.font = kFieldFont;
  const metrics = scratch.measureText(text);
  const boxWidth = Math.ceil(metrics.width);
  const boxHeight = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
  if (boxWidth <= 0 || boxHeight <= 0) return;
  const left = centered ? x - Math.floor(boxWidth / 2) : x;
  const canvas = document.createElement('canvas');
  canvas.width = boxWidth;
  canvas.height = boxHeight;
  const context = canvas.getContext('2d');
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, boxWidth, boxHeight);
  context.font = kFieldFont;
  context.textBaseline = 'top';
  context.fillStyle = '#000000';
  context.fillText(text, 0, 0);
  const data = context.getImageData(0, 0, boxWidth, boxHeight).data;
  for (let row = 0; row < boxHeight; ++row) {
    const py = y + row;
    if (py < 0 || py >= height) continue;
    for (let column = 0; column < boxWidth; ++column) {
      const px = left + column;
      if (px < 0 || px >= width) continue;
      const i = 4 * (row * boxWidth + column);
      pixels[py * width + px] = (0xff000000 | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) >>> 0;
    }
  }
}
