// The "Algorithm" panel beside the field: the running algorithm's steps in
// plain words with those that made the described write lit, that write's
// values and the decision taken, the clipping passes before the writes, and
// Predict mode's question, answer and score. Every text is the teaching
// controller's; the panel only lays them out.

export class AlgorithmPanel {
  // actions: { closed() }
  constructor(element, program, actions) {
    this.element = element;
    this.program = program;
    this.shownSteps = null;
    element.innerHTML = '';
    const header = document.createElement('header');
    const title = document.createElement('span');
    title.textContent = 'Algorithm';
    const close = document.createElement('button');
    close.type = 'button';
    close.textContent = '\u2715';
    close.setAttribute('aria-label', 'Close the Algorithm panel');
    close.addEventListener('click', () => actions.closed());
    header.append(title, close);
    const part = (className, tag = 'div') => {
      const node = document.createElement(tag);
      node.className = className;
      return node;
    };
    this.title = part('algorithm-title');
    this.steps = part('algorithm-steps', 'ol');
    this.write = part('algorithm-write');
    this.decision = part('algorithm-decision');
    this.context = part('algorithm-context');
    this.notice = part('algorithm-notice');
    this.predict = part('predict-text');
    this.predict.setAttribute('aria-live', 'polite');
    this.score = part('predict-score');
    const body = part('algorithm-body');
    // Predict mode's question first: it is what the student acts on.
    body.append(this.title, this.predict, this.score, this.steps, this.write, this.decision,
      this.context, this.notice);
    element.append(header, body);
  }

  get shown() { return !this.element.hidden; }

  show(shown) {
    this.element.hidden = !shown;
    if (shown) this.sync();
  }

  sync() {
    if (!this.shown) return;
    const texts = this.program.algorithm();
    this.title.textContent = texts.title;
    // The items are rebuilt only when the steps change: a replay at speed
    // relights them many times a second.
    const steps = JSON.stringify(texts.steps);
    if (steps !== this.shownSteps) {
      this.steps.replaceChildren(...texts.steps.map((text) => {
        const item = document.createElement('li');
        item.textContent = text;
        return item;
      }));
      this.shownSteps = steps;
    }
    const lit = new Set(texts.lit);
    [...this.steps.children].forEach((item, index) => {
      item.classList.toggle('lit', lit.has(index));
      if (lit.has(index)) item.setAttribute('aria-current', 'step');
      else item.removeAttribute('aria-current');
    });
    const show = (node, text) => {
      node.textContent = text;
      node.hidden = text === '';
    };
    show(this.write, texts.write);
    show(this.decision, texts.decision);
    show(this.context, texts.context.join('\n'));
    show(this.notice, texts.notice);
    show(this.predict, texts.predict);
    show(this.score, texts.score === '' ? '' : `Score: ${texts.score}`);
  }
}
