// The status line right of the cell's text, as the program words it: the
// polygon lists being entered, the tool with its colour and a swatch, the
// write-numbers notice, a menu item's status tip while it is highlighted;
// and, over the field area, what it says instead of a field too small to
// show. Nothing here decides what a text says or when it shows.

export class StatusLine {
  constructor(program, fieldArea) {
    this.program = program;
    this.cell = document.getElementById('cell-status');
    this.tip = document.getElementById('status-tip');
    this.notice = document.getElementById('notice-status');
    this.polygons = document.getElementById('polygon-status');
    this.swatch = document.getElementById('tool-swatch');
    this.tool = document.getElementById('tool-status');
    this.record = document.getElementById('record-status');
    this.fieldAreaMessage = document.createElement('div');
    this.fieldAreaMessage.id = 'field-area-message';
    this.fieldAreaMessage.hidden = true;
    fieldArea.append(this.fieldAreaMessage);
    // The notice again beside the grid, where the numbers are missed.
    this.fieldAreaNotice = document.createElement('div');
    this.fieldAreaNotice.id = 'field-area-notice';
    this.fieldAreaNotice.hidden = true;
    fieldArea.append(this.fieldAreaNotice);
  }

  // Follows the program; cheap enough for every paint.
  sync() {
    const status = this.program.status();
    this.tool.textContent = status.tool;
    this.swatch.hidden = status.swatch < 0;
    if (status.swatch >= 0) this.swatch.style.backgroundColor = `#${status.swatch.toString(16).padStart(6, '0')}`;
    this.polygons.textContent = status.polygons;
    this.polygons.hidden = status.polygons === '';
    this.notice.textContent = status.notice;
    this.notice.title = status.notice;  // cut in a narrow window: whole here
    this.notice.hidden = status.notice === '';
    const box = status.noticeBox;
    this.fieldAreaNotice.hidden = box === null;
    if (box !== null) {
      // Client pixels are device pixels; the page lays out in CSS pixels.
      const ratio = window.devicePixelRatio || 1;
      Object.assign(this.fieldAreaNotice.style, { left: `${box.left / ratio}px`, top: `${box.top / ratio}px`,
        width: `${(box.right - box.left) / ratio}px`, height: `${(box.bottom - box.top) / ratio}px` });
      this.fieldAreaNotice.textContent = status.numbersNotice;
    }
    this.fieldAreaMessage.textContent = status.fieldArea;
    this.fieldAreaMessage.hidden = status.fieldArea === '';
    this.layOut();
  }

  // Shares the line as the desktop programs share their bars: the record
  // gives way, and the notice narrows, before the cell's text is cut.
  layOut() {
    const bar = document.getElementById('status-bar');
    this.measure ??= document.createElement('canvas').getContext('2d');
    this.measure.font = getComputedStyle(bar).font;
    const kGap = 12;  // the bar's gap between its parts
    const needed = (element) => (element.hidden || element.textContent === '' ? 0
      : Math.ceil(this.measure.measureText(element.textContent).width) + kGap);
    const shown = this.tip.hidden ? this.cell : this.tip;
    const record = this.record.textContent === '' ? 0
      : Math.ceil(this.measure.measureText(this.record.textContent).width) + kGap;
    const tool = needed(this.tool) + (this.swatch.hidden ? 0 : kGap);
    const { notice, record: recordShown } = this.program.shareStatusBar(bar.clientWidth - kGap,
      { cell: needed(shown), notice: needed(this.notice), polygon: needed(this.polygons), tool, record });
    this.record.hidden = recordShown === 0;
    this.notice.style.flex = notice > 0 ? `0 1 ${notice - kGap}px` : '';
  }

  // A highlighted menu item's tip stands in for the cell's text; empty: none.
  showTip(text) {
    this.tip.textContent = text;
    this.tip.hidden = text === '';
    this.cell.hidden = text !== '';
  }
}
