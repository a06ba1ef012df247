// The field area: a canvas at one canvas pixel per device pixel that shows
// the program's field picture as it is (no smoothing), teaching overlays
// included, with the field's texts and the write numbers drawn over it by
// the canvas, and a second canvas on top for what moves without the field:
// the help line. The field area follows the page's size, as a desktop client
// area does.

// The field's texts: the desktop programs' default font, black on white.
const kFieldFontFamily = 'system-ui, "Segoe UI", "DejaVu Sans", sans-serif';
export const kFieldFont = `12px ${kFieldFontFamily}`;

export class FieldView {
  constructor(area, fieldCanvas, overlayCanvas, program) {
    this.area = area;
    this.fieldCanvas = fieldCanvas;
    this.overlayCanvas = overlayCanvas;
    this.program = program;
    this.width = 0;
    this.height = 0;
    this.frameRequested = false;
    this.painted = 0;
    this.onPainted = () => {};
    // What else follows every paint (the status line); the tests keep
    // onPainted for themselves.
    this.followPaint = () => {};
    this.fieldContext = fieldCanvas.getContext('2d', { alpha: false });
    this.overlayContext = overlayCanvas.getContext('2d');
    this.textBoxes = [];
    const observer = new ResizeObserver((entries) => this.onResize(entries[0]));
    try {
      observer.observe(area, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(area);
    }
    this.measureNow();
  }

  // Device pixels per CSS pixel, as the canvas's size gives it.
  get ratio() {
    return window.devicePixelRatio || 1;
  }

  measureNow() {
    const box = this.area.getBoundingClientRect();
    this.setSize(Math.round(box.width * this.ratio), Math.round(box.height * this.ratio));
  }

  onResize(entry) {
    const device = entry.devicePixelContentBoxSize?.[0];
    if (device) this.setSize(device.inlineSize, device.blockSize);
    else this.measureNow();
  }

  setSize(width, height) {
    if (width === this.width && height === this.height) return;
    this.width = width;
    this.height = height;
    for (const canvas of [this.fieldCanvas, this.overlayCanvas]) {
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = `${width / this.ratio}px`;
      canvas.style.height = `${height / this.ratio}px`;
    }
    // A resized canvas is blank: the whole field area is painted again.
    this.forceField = true;
    this.paintNow();
  }

  // A client pixel (device pixels from the field area's corner) of a mouse
  // or touch event.
  clientPixel(event) {
    const box = this.fieldCanvas.getBoundingClientRect();
    const scaleX = box.width > 0 ? this.width / box.width : 1;
    const scaleY = box.height > 0 ? this.height / box.height : 1;
    return {
      x: Math.floor((event.clientX - box.left) * scaleX),
      y: Math.floor((event.clientY - box.top) * scaleY),
    };
  }

  // The shell model's Invalidate: one paint at the next frame.
  invalidate() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => {
      this.frameRequested = false;
      this.paintNow();
    });
  }

  paintNow() {
    const changed = this.program.render(this.width, this.height);
    if ((changed || this.forceField) && this.width > 0 && this.height > 0) {
      this.forceField = false;
      const image = new ImageData(this.program.pixels(this.width, this.height), this.width, this.height);
      this.fieldContext.putImageData(image, 0, 0);
      this.drawTexts(this.program.fieldTexts());
      this.drawWriteNumbers(this.program.writeNumbers());
    }
    this.paintOverlay();
    // For the page's benchmark: when the first field was on the canvas.
    if (this.painted === 0 && this.width > 0) performance.mark('velnor-first-field');
    ++this.painted;
    this.followPaint();
    this.onPainted();
  }

  drawTexts(texts) {
    const context = this.fieldContext;
    context.font = kFieldFont;
    context.textBaseline = 'top';
    context.textAlign = 'left';
    this.textBoxes = [];
    for (const { x, y, align, text } of texts) {
      const metrics = context.measureText(text);
      const width = Math.ceil(metrics.width);
      const height = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
      const left = align === 'center' ? x - Math.floor(width / 2) : x;
      context.fillStyle = '#ffffff';
      context.fillRect(left, y, width, height);
      // The glyphs stay inside their opaque box, as a text cell of GDI does.
      context.save();
      context.beginPath();
      context.rect(left, y, width, height);
      context.clip();
      context.fillStyle = '#000000';
      context.fillText(text, left, y);
      context.restore();
      this.textBoxes.push({ left, top: y, width, height });
    }
  }

  // Each number centred in its cell's interior, in the field's font from the
  // height the program asks for, smaller while it does not fit, and left out
  // below the smallest.
  drawWriteNumbers(numbers) {
    const context = this.fieldContext;
    for (const { left, top, right, bottom, text, color, font, minFont } of numbers) {
      let size = font;
      context.font = `${size}px ${kFieldFontFamily}`;
      while (context.measureText(text).width > right - left - 2) {
        size -= 1;
        if (size < minFont) break;
        context.font = `${size}px ${kFieldFontFamily}`;
      }
      if (size < minFont) continue;
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();
      context.fillStyle = color;
      context.textAlign = 'center';
      context.textBaseline = 'middle';
      context.fillText(text, (left + right) / 2, (top + bottom) / 2);
      context.restore();
    }
  }

  paintOverlay() {
    const context = this.overlayContext;
    context.clearRect(0, 0, this.width, this.height);
    // Stroked by the shell model into pixels, as the desktop programs stroke
    // theirs: the pen's one colour, where a canvas stroke would blend it.
    const { left, top, pictureWidth, pictureHeight } = this.program.helpLine();
    if (pictureWidth === 0) return;  // the model has no help line to show
    const pixels = new Uint8ClampedArray(this.program.helpLinePixels(pictureWidth, pictureHeight));
    context.putImageData(new ImageData(pixels, pictureWidth, pictureHeight), left, top);
  }
}
