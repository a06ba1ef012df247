// The "Writes" panel beside the field: the last operation's status, the
// comparison legend, the replay bar (buttons, position and speed sliders)
// and the table of writes, with the algorithm's own columns after the
// fixed ones. It shows what the teaching controller says and
// hands every user action back to it.

const kRowHeight = 18;  // px: the table shows only the rows in view

export class WritesPanel {
  // actions: { command(id), rowChosen(number), positionChosen(n), speedMoved(v), closed() }
  constructor(element, program, replayCommands, actions) {
    this.element = element;
    this.program = program;
    this.actions = actions;
    this.selected = new Set();
    this.info = null;
    element.innerHTML = '';
    const header = document.createElement('header');
    const title = document.createElement('span');
    title.textContent = 'Writes';
    const close = document.createElement('button');
    close.type = 'button';
    close.textContent = '\u2715';
    close.setAttribute('aria-label', 'Close the Writes panel');
    close.addEventListener('click', () => actions.closed());
    header.append(title, close);
    this.status = document.createElement('div');
    this.status.className = 'panel-status';
    this.legend = document.createElement('div');
    this.legend.className = 'legend';

    const bar = document.createElement('div');
    bar.className = 'replay-bar';
    this.buttons = new Map();
    for (const { command, symbol, text, play } of replayCommands) {
      const button = document.createElement('button');
      if (play) button.dataset.play = 'true';
      button.type = 'button';
      button.textContent = symbol;
      button.title = text;
      button.dataset.command = command;
      button.addEventListener('click', () => actions.command(command));
      this.buttons.set(command, button);
      bar.append(button);
    }
    this.position = document.createElement('input');
    this.position.type = 'range';
    this.position.min = 0;
    this.position.name = 'position';
    this.position.setAttribute('aria-label', 'Replay position');
    this.position.addEventListener('input', () => actions.positionChosen(Number(this.position.value)));
    this.positionText = document.createElement('span');
    this.positionText.className = 'position-text';
    this.speed = document.createElement('input');
    this.speed.type = 'range';
    this.speed.min = 0;
    this.speed.name = 'speed';
    this.speed.setAttribute('aria-label', 'Replay speed');
    this.speed.addEventListener('input', () => actions.speedMoved(Number(this.speed.value)));
    this.speedText = document.createElement('span');
    this.speedText.className = 'speed-text';
    const label = (text, control) => {
      const element = document.createElement('label');
      element.className = 'slider';
      element.append(text, control);
      return element;
    };
    bar.append(label('Position', this.position), this.positionText, label('Speed', this.speed),
      this.speedText);

    this.tableBox = document.createElement('div');
    this.tableBox.className = 'table-box';
    this.table = document.createElement('table');
    this.head = this.table.createTHead().insertRow();
    this.columns = null;
    this.setColumns([]);
    this.body = this.table.createTBody();
    this.tableBox.append(this.table);
    this.tableBox.addEventListener('scroll', () => this.renderRows());
    this.body.addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (row) actions.rowChosen(Number(row.dataset.number));
    });
    element.append(header, this.status, this.legend, bar, this.tableBox);
  }

  get shown() { return !this.element.hidden; }

  // The fixed columns, then the last record's own (its algorithm's values).
  setColumns(columns) {
    const key = JSON.stringify(columns);
    if (key === this.columns) return;
    this.columns = key;
    this.head.replaceChildren(...['#', 'x', 'y', 'Colour', 'Where', ...columns].map((name, index) => {
      const cell = document.createElement('th');
      cell.textContent = name;
      if (index >= 5) cell.className = 'value';
      return cell;
    }));
  }

  show(shown) {
    this.element.hidden = !shown;
    if (shown) this.sync();
  }

  // The rows of these write numbers are selected; the first scrolls into view.
  selectRows(numbers) {
    this.selected = new Set(numbers);
    if (numbers.length > 0 && this.shown) {
      const top = (numbers[0] - 1) * kRowHeight;
      const box = this.tableBox;
      if (top < box.scrollTop || top + kRowHeight * 2 > box.scrollTop + box.clientHeight) {
        box.scrollTop = Math.max(0, top - box.clientHeight / 2);
      }
    }
    this.renderRows();
  }

  sync() {
    if (!this.shown) return;
    const info = this.program.panel();
    const rowsChanged = !this.info || this.info.rows !== info.rows || this.info.status !== info.status;
    this.info = info;
    this.status.textContent = info.status;
    this.legend.hidden = info.legend === null;
    if (info.legend) {
      this.legend.textContent =
        `\u2715 ${info.legend.onlyFirst}   \u25EF ${info.legend.onlySecond}\n${info.legend.counts}`;
    }
    this.position.max = info.total;
    this.position.value = info.position;
    this.position.step = 1;
    this.position.disabled = !info.positionEnabled;
    this.positionText.textContent = info.positionText;
    this.speed.max = info.speedSteps;
    this.speed.value = info.speedValue;
    this.speedText.textContent = info.speedText;
    for (const [command, button] of this.buttons) {
      button.disabled = !this.program.itemState(command).enabled;
    }
    const play = [...this.buttons.values()].find((b) => b.dataset.play === 'true');
    if (play) play.textContent = info.playing ? '\u2759\u2759' : '\u25B6';
    if (rowsChanged) this.selected = new Set();
    this.setColumns(info.columns);
    this.renderRows();
  }

  renderRows() {
    if (!this.info || !this.shown) return;
    const { rows, applied } = this.info;
    const box = this.tableBox;
    const headHeight = this.table.tHead.offsetHeight;
    const first = Math.max(0, Math.floor((box.scrollTop - headHeight) / kRowHeight) - 5);
    const count = Math.ceil(box.clientHeight / kRowHeight) + 10;
    const writes = rows > 0 ? this.program.writes(first, count) : [];
    const body = this.body;
    body.replaceChildren();
    const spacer = (height) => {
      const row = body.insertRow();
      row.className = 'spacer';
      row.style.height = `${height}px`;
      return row;
    };
    if (first > 0) spacer(first * kRowHeight);
    const columnCount = 5 + JSON.parse(this.columns).length;
    for (const { number, withheld, x, y, color, inside, values } of writes) {
      const row = body.insertRow();
      row.dataset.number = number;
      row.style.height = `${kRowHeight}px`;
      if (number > applied) row.classList.add('later');
      if (this.selected.has(number)) row.classList.add('selected');
      // A row the program keeps to itself comes as its number alone.
      if (withheld) {
        row.classList.add('withheld');
        row.insertCell().textContent = number;
        for (let i = 1; i < columnCount; ++i) row.insertCell().textContent = '?';
        continue;
      }
      const swatch = `<span class="swatch" style="background:${color}"></span> ${color}`;
      row.innerHTML = `<td>${number}</td><td>${x}</td><td>${y}</td><td>${swatch}</td>` +
        `<td>${inside ? 'inside' : 'outside the grid'}</td>`;
      // The values are the algorithm's texts: set as text, never as markup.
      for (const value of values) {
        const cell = row.insertCell();
        cell.className = 'value';
        cell.textContent = value;
        cell.title = value;
      }
    }
    const after = rows - first - writes.length;
    if (after > 0) spacer(after * kRowHeight);
  }
}
