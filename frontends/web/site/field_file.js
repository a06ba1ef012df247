// A saved field as a file: picked in a file input and read, or offered as a
// download. The pixels are the browser's to decode and encode (its own PNG
// codec, through createImageBitmap and canvas.toBlob); what the page does to
// the bytes itself is only the PNG chunk framing the codec offers no door
// to: the header's size, read before any pixel is decoded, and the text
// entries (tEXt chunks) that carry the grid colour and the clip rectangle.
import { download, encodePng } from './exports.js';

// What the program calls a file that did not read (PictureReadError).
const kNone = 0;
const kCannotRead = 1;
const kNotAPicture = 2;
const kTooLarge = 3;
const kDamaged = 4;

const kSignature = [137, 80, 78, 71, 13, 10, 26, 10];
// Signature, then IHDR's length, type, width and height.
const kHeaderBytes = 8 + 8 + 8;
// A file larger than this is not read into memory at all: no field that a
// screen shows needs a quarter of it.
const kLargestFile = 256 * 1024 * 1024;

const kCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = kCrcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function type(bytes, at) {
  return String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
}

function hasSignature(bytes) {
  return bytes.length >= kSignature.length && kSignature.every((b, i) => bytes[i] === b);
}

// { width, height } from the IHDR chunk that must come first; null when the
// header is not one.
export function pngSize(bytes) {
  if (bytes.length < kHeaderBytes) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint32(8) !== 13 || type(bytes, 12) !== 'IHDR') return null;
  const width = view.getUint32(16);
  const height = view.getUint32(20);
  // The format allows 1 ... 2^31 - 1.
  if (width < 1 || height < 1 || width > 0x7fffffff || height > 0x7fffffff) return null;
  return { width, height };
}

// Each chunk as { type, start, end } (start: its length field; end: past its
// CRC), up to and with IEND; null when a chunk runs past the file's end or
// its CRC is wrong.
function chunks(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const list = [];
  for (let at = kSignature.length; at + 12 <= bytes.length;) {
    const length = view.getUint32(at);
    const end = at + 12 + length;
    if (end > bytes.length) return null;
    const name = type(bytes, at + 4);
    if (crc32(bytes.subarray(at + 4, at + 8 + length)) !== view.getUint32(at + 8 + length)) return null;
    list.push({ type: name, start: at, end });
    if (name === 'IEND') return list;
    at = end;
  }
  return null;
}

const latin1 = (bytes) => String.fromCharCode(...bytes);

// The tEXt entries as [key, value] pairs (Latin-1, as the format has them);
// null for a damaged file.
export function pngTexts(bytes) {
  const list = chunks(bytes);
  if (list === null) return null;
  const texts = [];
  for (const chunk of list) {
    if (chunk.type !== 'tEXt') continue;
    const data = bytes.subarray(chunk.start + 8, chunk.end - 4);
    const nul = data.indexOf(0);
    if (nul < 1) continue;  // no keyword: no entry
    // Values are short; a long one is read piecewise to stay within the
    // argument limit of fromCharCode.
    let value = '';
    for (let i = nul + 1; i < data.length; i += 0x8000) {
      value += latin1(data.subarray(i, Math.min(data.length, i + 0x8000)));
    }
    texts.push([latin1(data.subarray(0, nul)), value]);
  }
  return texts;
}

function textChunk(key, value) {
  const text = `${key}\0${value}`;
  const chunk = new Uint8Array(12 + text.length);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, text.length);
  chunk.set([0x74, 0x45, 0x58, 0x74], 4);  // "tEXt"
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    chunk[8 + i] = code <= 0xff ? code : 0x3f;  // Latin-1 or "?"
  }
  view.setUint32(8 + text.length, crc32(chunk.subarray(4, 8 + text.length)));
  return chunk;
}

// The PNG bytes with tEXt chunks for texts right before IEND; null when the
// bytes are not a whole PNG.
export function withTexts(bytes, texts) {
  const list = hasSignature(bytes) ? chunks(bytes) : null;
  if (list === null) return null;
  const iend = list[list.length - 1].start;
  const added = texts.map(([key, value]) => textChunk(key, value));
  const out = new Uint8Array(bytes.length + added.reduce((sum, c) => sum + c.length, 0));
  out.set(bytes.subarray(0, iend), 0);
  let at = iend;
  for (const chunk of added) {
    out.set(chunk, at);
    at += chunk.length;
  }
  out.set(bytes.subarray(iend), at);
  return out;
}

// --- Opening ---------------------------------------------------------------------

let pickedFile = null;

// The file input's answer: the file's name, or null when the user cancelled.
export function chooseFieldFile(accept) {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.hidden = true;
    const finish = (file) => {
      input.remove();
      pickedFile = file;
      resolve(file ? file.name : null);
    };
    input.addEventListener('change', () => finish(input.files?.[0] ?? null));
    input.addEventListener('cancel', () => finish(null));
    document.body.append(input);
    input.click();
  });
}

const failed = (error, extra = {}) =>
  ({ error, width: 0, height: 0, pixels: null, texts: [], reason: '', ...extra });

// The file picked last as the program's PictureFile: { error, width, height,
// pixels (Uint32Array of 0xAARRGGBB), texts, reason }.
export async function readFieldFile(largestSide) {
  const file = pickedFile;
  pickedFile = null;
  if (!file) return failed(kCannotRead, { reason: 'no file was chosen' });
  let bytes;
  try {
    const head = new Uint8Array(await file.slice(0, kHeaderBytes).arrayBuffer());
    if (!hasSignature(head)) return failed(kNotAPicture);
    const size = pngSize(head);
    if (size === null) return failed(kDamaged);
    if (size.width > largestSide || size.height > largestSide) return failed(kTooLarge, size);
    if (file.size > kLargestFile) {
      return failed(kCannotRead, { reason: `it is larger than ${kLargestFile >> 20} MiB` });
    }
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return failed(kCannotRead, { reason: error?.message ?? String(error) });
  }
  const size = pngSize(bytes);
  const texts = pngTexts(bytes);
  if (size === null || texts === null) return failed(kDamaged);
  let bitmap;
  try {
    // The pixels as stored: no colour management, alpha kept apart.
    bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  } catch {
    return failed(kDamaged, size);
  }
  if (bitmap.width !== size.width || bitmap.height !== size.height) return failed(kDamaged, size);
  const canvas = new OffscreenCanvas(size.width, size.height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  const rgba = context.getImageData(0, 0, size.width, size.height).data;
  const pixels = new Uint32Array(size.width * size.height);
  for (let i = 0; i < pixels.length; ++i) {
    const at = 4 * i;
    pixels[i] = ((rgba[at + 3] << 24) | (rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2]) >>> 0;
  }
  return { error: kNone, width: size.width, height: size.height, pixels, texts, reason: '' };
}

// --- Saving ------------------------------------------------------------------------

// pixels: 0xFFRRGGBB words. Answers the reason it failed, empty on success.
export async function writeFieldFile(pixels, width, height, texts, name) {
  const blob = await encodePng(pixels, width, height);
  if (!blob) return 'the browser could not encode the picture';
  const png = withTexts(new Uint8Array(await blob.arrayBuffer()), texts);
  if (png === null) return 'the browser made a picture that is not a whole PNG';
  download(new Blob([png], { type: 'image/png' }), name);
  return '';
}
