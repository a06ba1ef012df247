// Draws the teaching overlays the controller lists, in its order, over the
// field: outlines of the current and the selected write, the dashed outline
// of a probed cell, comparison marks and write numbers. Each is placed at a
// cell's interior (left..right-1 by top..bottom-1, in client pixels).

// Below this interior size a comparison mark is set pixel by pixel.
const kMinDrawnMark = 8;
const kFont = 'system-ui, "Segoe UI", "DejaVu Sans", sans-serif';

function fillRing(context, left, top, width, height, thickness, color) {
  context.fillStyle = color;
  if (width <= 2 * thickness || height <= 2 * thickness) {
    context.fillRect(left, top, width, height);
    return;
  }
  context.fillRect(left, top, width, thickness);
  context.fillRect(left, top + height - thickness, width, thickness);
  context.fillRect(left, top + thickness, thickness, height - 2 * thickness);
  context.fillRect(left + width - thickness, top + thickness, thickness, height - 2 * thickness);
}

// 2 px of colour just outside the interior, 1 px of white just inside it.
function cellOutline(context, box, color) {
  const width = box.right - box.left;
  const height = box.bottom - box.top;
  fillRing(context, box.left - 2, box.top - 2, width + 4, height + 4, 2, color);
  if (width >= 3 && height >= 3) fillRing(context, box.left, box.top, width, height, 1, '#ffffff');
}

function probeOutline(context, box, color) {
  context.save();
  const rect = [box.left - 1 + 0.5, box.top - 1 + 0.5, box.right - box.left, box.bottom - box.top];
  context.lineWidth = 2;
  context.strokeStyle = '#ffffff';
  context.strokeRect(...rect);
  context.setLineDash([4, 2]);
  context.strokeStyle = color;
  context.strokeRect(...rect);
  context.restore();
}

function comparisonMark(context, box, color, cross) {
  const width = box.right - box.left;
  const height = box.bottom - box.top;
  const side = Math.min(width, height);
  if (side < kMinDrawnMark) {
    if (!cross) {
      fillRing(context, box.left, box.top, side, side, 1, color);
      return;
    }
    context.fillStyle = color;
    for (let i = 0; i < side; ++i) {
      context.fillRect(box.left + i, box.top + i, 1, 1);
      context.fillRect(box.left + side - 1 - i, box.top + i, 1, 1);
    }
    return;
  }
  const line = Math.max(1, Math.floor(side / 6));
  context.save();
  context.beginPath();
  if (cross) {
    const inset = line + 0.5;
    context.moveTo(box.left + inset, box.top + inset);
    context.lineTo(box.right - inset, box.bottom - inset);
    context.moveTo(box.right - inset, box.top + inset);
    context.lineTo(box.left + inset, box.bottom - inset);
  } else {
    const inset = line / 2 + 1.5;
    context.ellipse((box.left + box.right) / 2, (box.top + box.bottom) / 2,
      Math.max(0.5, width / 2 - inset), Math.max(0.5, height / 2 - inset), 0, 0, 2 * Math.PI);
  }
  // The halo first: the mark reads on dark cells as on light ones.
  context.lineWidth = line + 2;
  context.strokeStyle = '#ffffff';
  context.stroke();
  context.lineWidth = line;
  context.strokeStyle = color;
  context.stroke();
  context.restore();
}

function writeNumber(context, box, number, color) {
  const width = box.right - box.left;
  const height = box.bottom - box.top;
  const text = String(number);
  let size = Math.max(6, Math.floor((height * 11) / 20));
  context.font = `${size}px ${kFont}`;
  // Long numbers get a smaller font, down to a size that still reads.
  while (context.measureText(text).width > width - 2) {
    if (size <= 7) return;
    size -= 1;
    context.font = `${size}px ${kFont}`;
  }
  context.fillStyle = color;
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  context.fillText(text, (box.left + box.right) / 2, (box.top + box.bottom) / 2 + 0.5);
}

export function paintOverlays(context, overlays) {
  for (const overlay of overlays) {
    switch (overlay.kind) {
      case 'onlyFirst':
        comparisonMark(context, overlay, overlay.color, true);
        break;
      case 'onlySecond':
        comparisonMark(context, overlay, overlay.color, false);
        break;
      case 'writeNumber':
        writeNumber(context, overlay, overlay.number, overlay.textColor);
        break;
      case 'probe':
        probeOutline(context, overlay, overlay.color);
        break;
      default:
        cellOutline(context, overlay, overlay.color);
        break;
    }
  }
}
