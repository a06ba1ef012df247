// Shows the user's guide as HTML: the few Markdown forms the guide uses
// (headings, paragraphs, lists, tables, code, pictures, links, emphasis).
// The text is escaped before any markup is made of it, so the guide cannot
// put script into the page. The guide is docs/guide.md beside the page, or
// the text of the page's own #guide-source where the guide was written into
// it (cmake/guide_html.cmake), for a page opened from a file, which may
// fetch nothing. A classic script, as a page opened from a file may load no
// module.

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');

// A heading's anchor, as the guide's own links name them.
function slug(text) {
  return text.toLowerCase().replace(/[^\p{L}\p{N} _-]/gu, '').trim().replace(/ /g, '-');
}

function inline(text, base) {
  const codes = [];
  let html = escape(text).replace(/`([^`]+)`/g, (_, code) => {
    codes.push(code);
    return `\u0000${codes.length - 1}\u0000`;
  });
  const target = (href) => (/^(#|[a-z]+:)/i.test(href) ? href : base + href);
  html = html
    .replace(/!\[([^\]]*)\]\(([^)\s]+)\)/g, (_, alt, src) => `<img alt="${alt}" src="${target(src)}">`)
    .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, (_, label, href) => `<a href="${target(href)}">${label}</a>`)
    .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
    .replace(/\*([^*\s][^*]*)\*/g, '<em>$1</em>');
  return html.replace(/\u0000(\d+)\u0000/g, (_, i) => `<code>${codes[Number(i)]}</code>`);
}

const cells = (line) => line.trim().replace(/^\||\|$/g, '').split('|').map((c) => c.trim());

function render(markdown, base = '') {
  const lines = markdown.replace(/\r/g, '').split('\n');
  const out = [];
  let i = 0;
  const isBlockStart = (line) => /^(#{1,6} |```|- |\d+\. |\|)/.test(line) || line.trim() === '';
  while (i < lines.length) {
    const line = lines[i];
    if (line.trim() === '') {
      ++i;
    } else if (line.startsWith('```')) {
      const code = [];
      for (++i; i < lines.length && !lines[i].startsWith('```'); ++i) code.push(lines[i]);
      ++i;
      out.push(`<pre><code>${escape(code.join('\n'))}</code></pre>`);
    } else if (/^#{1,6} /.test(line)) {
      const level = line.indexOf(' ');
      const text = line.slice(level + 1).trim();
      out.push(`<h${level} id="${escape(slug(text))}">${inline(text, base)}</h${level}>`);
      ++i;
    } else if (line.startsWith('|')) {
      const head = cells(line);
      i += 2;  // the head and its rule
      const rows = [];
      for (; i < lines.length && lines[i].startsWith('|'); ++i) rows.push(cells(lines[i]));
      out.push(`<table><thead><tr>${head.map((c) => `<th>${inline(c, base)}</th>`).join('')}</tr></thead>` +
        `<tbody>${rows.map((r) => `<tr>${r.map((c) => `<td>${inline(c, base)}</td>`).join('')}</tr>`).join('')}` +
        '</tbody></table>');
    } else if (/^(- |\d+\. )/.test(line)) {
      const ordered = /^\d/.test(line);
      const items = [];
      while (i < lines.length && /^(- |\d+\. )/.test(lines[i])) {
        const item = [lines[i].replace(/^(- |\d+\. )/, '')];
        for (++i; i < lines.length && /^ {2,}\S/.test(lines[i]); ++i) item.push(lines[i].trim());
        items.push(`<li>${inline(item.join(' '), base)}</li>`);
      }
      const tag = ordered ? 'ol' : 'ul';
      out.push(`<${tag}>${items.join('')}</${tag}>`);
    } else {
      const paragraph = [];
      for (; i < lines.length && (paragraph.length === 0 || !isBlockStart(lines[i])); ++i) {
        paragraph.push(lines[i].trim());
      }
      out.push(`<p>${inline(paragraph.join(' '), base)}</p>`);
    }
  }
  return out.join('\n');
}

async function show() {
  const main = document.getElementById('guide');
  const source = document.getElementById('guide-source');
  try {
    if (source !== null) {
      main.innerHTML = render(source.value, source.dataset.base);
    } else {
      const response = await fetch('docs/guide.md');
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      main.innerHTML = render(await response.text(), 'docs/');
    }
  } catch (error) {
    main.textContent = `The user's guide could not be loaded: ${error.message}`;
    return;
  }
  // A link into the guide (guide.html#the-field) lands once the text is there.
  if (location.hash.length > 1) document.getElementById(decodeURIComponent(location.hash.slice(1)))?.scrollIntoView();
}

// Written into a page's head, the script runs before the body is there.
if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', show);
} else {
  show();
}
