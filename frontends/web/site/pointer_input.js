// Mouse, pen and touch on the field area, forwarded as they come: the app
// object decides who takes each event, and drops those outside the field
// area (it has no mouse capture). A touch is the left button (press, drag,
// release); a long press in place stands for the right button. While the
// program is busy (a fill pausing between spans) presses and releases wait
// for it; moves, which would only move the help line over the changing
// field, are dropped.

const kLongPressMs = 600;
const kLongPressSlop = 10;  // CSS pixels a finger may wander and still hold

// handlers: { modalOpen(), focusField(), leftPress(pixel), rightPress(pixel),
//             move(pixel, leftHeld), leftRelease(pixel), leave() }
export function attachPointerInput(view, program, handlers) {
  const canvas = view.fieldCanvas;
  let touch = null;  // { id, startX, startY, pixel, timer, becameRight }

  const accepting = () => !program.busy && !handlers.modalOpen();
  // A press or release: handled now, or once the operation in flight ends.
  const deliver = (handler) => {
    if (!handlers.modalOpen()) program.whenIdle(handler);
  };

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  canvas.addEventListener('pointerdown', (event) => {
    if (handlers.modalOpen()) return;
    const pixel = view.clientPixel(event);
    handlers.focusField();
    if (event.pointerType === 'mouse') {
      if (event.button === 0) deliver(() => handlers.leftPress(pixel));
      else if (event.button === 2) deliver(() => handlers.rightPress(pixel));
      return;
    }
    if (touch !== null || !event.isPrimary) return;
    event.preventDefault();
    touch = { id: event.pointerId, startX: event.clientX, startY: event.clientY, pixel,
      becameRight: false };
    touch.timer = setTimeout(() => {
      if (touch === null) return;
      touch.becameRight = true;
      touch.timer = null;
      const held = touch.pixel;
      deliver(() => handlers.rightPress(held));
    }, kLongPressMs);
    deliver(() => handlers.leftPress(pixel));
  });

  canvas.addEventListener('pointermove', (event) => {
    if (!accepting()) return;
    const pixel = view.clientPixel(event);
    if (event.pointerType === 'mouse') {
      handlers.move(pixel, (event.buttons & 1) !== 0);
      return;
    }
    if (touch === null || event.pointerId !== touch.id || touch.becameRight) return;
    if (touch.timer !== null &&
        Math.hypot(event.clientX - touch.startX, event.clientY - touch.startY) > kLongPressSlop) {
      clearTimeout(touch.timer);
      touch.timer = null;
    }
    touch.pixel = pixel;
    handlers.move(pixel, true);
  });

  const endTouch = (event, released) => {
    if (touch === null || event.pointerId !== touch.id) return false;
    if (touch.timer !== null) clearTimeout(touch.timer);
    const wasRight = touch.becameRight;
    touch = null;
    const pixel = view.clientPixel(event);
    if (released && !wasRight) deliver(() => handlers.leftRelease(pixel));
    return true;
  };

  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse') {
      endTouch(event, true);
      return;
    }
    if (event.button !== 0) return;
    const pixel = view.clientPixel(event);
    deliver(() => handlers.leftRelease(pixel));
  });
  canvas.addEventListener('pointercancel', (event) => endTouch(event, false));
  canvas.addEventListener('pointerleave', () => handlers.leave());
}
