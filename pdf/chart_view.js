// The chart view's behaviour: zoom and pan (the mouse wheel, dragging, two
// fingers, the keys + - 0), find by name with the program's matching rule,
// and follow a person: every cell of the same record, the line down to the
// root and a panel of the cell's facts.
(function () {
  'use strict';
  var svg = document.getElementById('chart');
  var find = document.getElementById('find');
  var found = document.getElementById('found');
  var info = document.getElementById('info');
  var trail = document.getElementById('trail');
  var svgNS = 'http://www.w3.org/2000/svg';
  document.documentElement.classList.add('js');

  // The program's folding: ASCII capitals to small letters, accents off,
  // æ to ae and ß to ss, "?" to nothing; and, as its import writes them,
  // the Latin letters its character set lacks to plain ones. Letters of
  // other scripts stay as they are (the program transliterates what is
  // typed there; a browser has no such table).
  var plain = {'æ': 'ae', 'Æ': 'ae', 'ß': 'ss', 'ø': 'o', 'Ø': 'o', 'œ': 'oe', 'Œ': 'oe', 'ð': 'd', 'Ð': 'd',
    'đ': 'd', 'Đ': 'd', 'þ': 'th', 'Þ': 'th', 'ł': 'l', 'Ł': 'l', 'ı': 'i', '?': ''};
  function fold(text) {
    var out = '';
    text = text.normalize('NFD');
    for (var i = 0; i < text.length; i++) {
      var c = text[i];
      if (c >= '\u0300' && c <= '\u036f') continue;
      if (plain.hasOwnProperty(c)) c = plain[c];
      else if (c >= 'A' && c <= 'Z') c = c.toLowerCase();
      out += c;
    }
    return out;
  }

  // Every filled cell: its element, its folded name (the name line less its
  // eleven number columns and the underscores before them) and its place.
  var strips = Array.prototype.slice.call(svg.querySelectorAll('.strip'));
  var cells = Array.prototype.slice.call(svg.querySelectorAll('.cell'));
  var byAhnen = {};
  var byRecord = {};
  var entries = cells.map(function (g) {
    var first = g.querySelector('text');
    var line = first ? first.textContent : '';
    var name = line.slice(0, Math.max(0, line.length - 11)).replace(/[_ ]+$/, '');
    var entry = {
      g: g, name: name, folded: fold(name), layer: strips.indexOf(g.parentNode),
      strip: +g.dataset.strip, y: first ? +first.getAttribute('y') : 0, x: first ? +first.getAttribute('x') : 0
    };
    g.entry = entry;
    byAhnen[g.dataset.ahnen] = entry;
    (byRecord[g.dataset.record] = byRecord[g.dataset.record] || []).push(entry);
    return entry;
  });
  // Matches in reading order: strip by strip, top down.
  entries.sort(function (a, b) { return a.strip - b.strip || a.y - b.y || a.x - b.x; });

  // The view: the SVG keeps its size (a point a pixel) and is moved and
  // scaled as a whole by a CSS transform, so that no text is laid out
  // again; the browser draws it afresh, sharp, at each scale. A chart
  // point p stands at tx + s p in the stage.
  var stage = document.getElementById('stage');
  var width = +svg.dataset.width, height = +svg.dataset.height;
  var tx = 0, ty = 0, s = 1;
  function box() { return stage.getBoundingClientRect(); }
  function apply() {
    svg.style.transform = marks.style.transform = 'translate(' + tx + 'px,' + ty + 'px) scale(' + s + ')';
  }
  function fit() {
    var r = box();
    s = Math.min(r.width / width, r.height / height);
    tx = (r.width - width * s) / 2;
    ty = (r.height - height * s) / 2;
    apply();
  }
  function zoomAt(factor, cx, cy) {
    var next = Math.min(64, Math.max(0.005, s * factor));
    var r = box();
    var px = cx - r.left, py = cy - r.top;
    tx = px - (px - tx) * next / s;
    ty = py - (py - ty) * next / s;
    s = next;
    apply();
  }
  function zoomCentre(factor) {
    var r = box();
    zoomAt(factor, r.left + r.width / 2, r.top + r.height / 2);
  }
  // A box in chart points to the middle of the view, at a readable scale.
  function centre(b) {
    var r = box();
    if (s < 1.5) s = 1.5;
    tx = r.width / 2 - (b.x + b.width / 2) * s;
    ty = r.height / 2 - (b.y + b.height / 2) * s;
    apply();
  }

  // A cell's box in chart points.
  function chartBox(g) {
    var b = g.getBBox();
    var m = svg.getScreenCTM().inverse().multiply(g.getScreenCTM());
    return {x: m.a * b.x + m.e, y: m.d * b.y + m.f, width: m.a * b.width, height: m.d * b.height};
  }
  // The marks behind the cells: one path of boxes for each kind in each
  // strip, however many cells it marks. The boxes are measured once, all
  // together, when first needed.
  var measured = false;
  function measure() {
    if (measured) return;
    entries.forEach(function (e) { e.box = e.g.getBBox(); });
    measured = true;
  }
  // They stand in an SVG of their own over the chart, moved with it, so
  // that marking cells draws only the marks again, not the chart.
  var marks = svg.cloneNode(false);
  marks.id = 'marks';
  stage.appendChild(marks);
  marks.appendChild(trail);
  var markStrips = strips.map(function (strip) {
    var g = document.createElementNS(svgNS, 'g');
    g.setAttribute('transform', strip.getAttribute('transform'));
    marks.appendChild(g);
    return g;
  });
  var layers = {};
  ['trail', 'hit', 'current', 'selected'].forEach(function (kind) {
    layers[kind] = markStrips.map(function (g) {
      var path = document.createElementNS(svgNS, 'path');
      path.setAttribute('class', 'mark-' + kind);
      g.appendChild(path);
      return path;
    });
  });
  function paintMarks(kind, list) {
    measure();
    var d = layers[kind].map(function () { return []; });
    list.forEach(function (e) {
      var b = e.box;
      d[e.layer].push('M' + (b.x - 3) + ' ' + (b.y - 2) + 'h' + (b.width + 6) + 'v' +
          (b.height + 4) + 'h' + -(b.width + 6) + 'z');
    });
    layers[kind].forEach(function (path, i) { path.setAttribute('d', d[i].join('')); });
  }

  // Finding.
  var hits = [], current = -1;
  function showFound() {
    if (!find.value.trim()) found.textContent = '';
    else if (!hits.length) found.textContent = 'none';
    else if (current < 0) found.textContent = hits.length + (hits.length === 1 ? ' match' : ' matches');
    else found.textContent = current + 1 + ' of ' + hits.length;
  }
  function setCurrent(i) {
    if (current >= 0 && hits[current]) hits[current].g.classList.remove('current');
    current = i;
    paintMarks('current', current >= 0 ? [hits[current]] : []);
    if (current >= 0) {
      hits[current].g.classList.add('current');
      centre(chartBox(hits[current].g));
    }
    showFound();
  }
  function search() {
    // Every word part of the name; a word that folds to nothing is in none.
    var words = find.value.split(' ').filter(function (w) { return w.length > 0; }).map(fold);
    var next = !words.length || words.indexOf('') >= 0 ? [] : entries.filter(function (e) {
      return words.every(function (w) { return e.folded.indexOf(w) >= 0; });
    });
    // Only the cells that come into the matches or leave them change class.
    // bench/html, "middle" keys 2-6 to frame, 8 runs: 16-27 ms setting every class anew, 11-21 ms the changes only.
    if (current >= 0) hits[current].g.classList.remove('current');
    hits.forEach(function (e) { e.kept = false; });
    next.forEach(function (e) {
      if (!e.hit) e.g.classList.add('hit');
      e.hit = e.kept = true;
    });
    hits.forEach(function (e) {
      if (!e.kept) e.g.classList.remove('hit');
      e.hit = e.kept;
    });
    hits = next;
    paintMarks('hit', hits);
    paintMarks('current', []);
    current = -1;
    showFound();
  }
  find.addEventListener('input', search);
  find.addEventListener('keydown', function (ev) {
    if (ev.key === 'Enter' && hits.length) {
      ev.preventDefault();
      var step = ev.shiftKey ? -1 : 1;
      setCurrent(current < 0 ? (step > 0 ? 0 : hits.length - 1) : (current + step + hits.length) % hits.length);
    }
  });

  // Following a person.
  var selected = [], trailCells = [];
  function clearSelection() {
    selected.forEach(function (e) { e.g.classList.remove('selected'); });
    trailCells.forEach(function (e) { e.g.classList.remove('trail'); });
    selected = [];
    trailCells = [];
    trail.setAttribute('d', '');
    paintMarks('selected', []);
    paintMarks('trail', []);
    info.hidden = true;
  }
  function select(entry) {
    clearSelection();
    var g = entry.g;
    selected = byRecord[g.dataset.record] || [entry];
    selected.forEach(function (e) { e.g.classList.add('selected'); });
    // The cells from this one down to the root, and the connector between them.
    var d = '';
    var n = +g.dataset.ahnen;
    var previous = null;
    while (n >= 1) {
      var e = byAhnen[n];
      if (e) {
        e.g.classList.add('trail');
        trailCells.push(e);
        var b = chartBox(e.g);
        var y = b.y + 3;
        if (previous) {
          d += 'M' + previous.x + ' ' + previous.y + 'H' + (previous.x - 1.5) + 'V' + y + 'H' + (b.x + b.width);
        }
        previous = {x: b.x, y: y};
      }
      n = Math.floor(n / 2);
    }
    trail.setAttribute('d', d);
    paintMarks('selected', selected);
    paintMarks('trail', trailCells);
    var lines = Array.prototype.map.call(g.querySelectorAll('text'), function (t) {
      return t.textContent;
    });
    info.textContent = '';
    var pre = document.createElement('pre');
    pre.textContent = lines.join('\n');
    var facts = document.createElement('div');
    facts.textContent = 'Strip ' + g.dataset.strip + ', page ' + g.dataset.page + ', ahnentafel number ' +
        g.dataset.ahnen + ', record ' + g.dataset.record +
        (selected.length > 1 ? '; on the chart ' + selected.length + ' times' : '');
    info.appendChild(pre);
    info.appendChild(facts);
    info.hidden = false;
  }

  // Mouse, touch and pen: drag to move, a click without moving selects,
  // two fingers pinch.
  var pointers = {};
  var moved = 0, pinch = 0;
  stage.addEventListener('pointerdown', function (ev) {
    pointers[ev.pointerId] = {x: ev.clientX, y: ev.clientY};
    stage.setPointerCapture(ev.pointerId);
    moved = 0;
    stage.classList.add('dragging');
  });
  stage.addEventListener('pointermove', function (ev) {
    var p = pointers[ev.pointerId];
    if (!p) return;
    var ids = Object.keys(pointers);
    if (ids.length === 2) {
      var a = pointers[ids[0]], b = pointers[ids[1]];
      var before = Math.hypot(a.x - b.x, a.y - b.y);
      p.x = ev.clientX;
      p.y = ev.clientY;
      var after = Math.hypot(a.x - b.x, a.y - b.y);
      if (before > 0) zoomAt(after / before, (a.x + b.x) / 2, (a.y + b.y) / 2);
      pinch = 1;
      return;
    }
    var dx = ev.clientX - p.x, dy = ev.clientY - p.y;
    p.x = ev.clientX;
    p.y = ev.clientY;
    moved += Math.abs(dx) + Math.abs(dy);
    tx += dx;
    ty += dy;
    apply();
  });
  function release(ev) {
    if (!pointers[ev.pointerId]) return;
    delete pointers[ev.pointerId];
    if (Object.keys(pointers).length) return;
    stage.classList.remove('dragging');
    if (ev.type === 'pointerup' && moved < 4 && !pinch) {
      var g = ev.target.closest ? ev.target.closest('.cell') : null;
      if (!g) g = document.elementsFromPoint(ev.clientX, ev.clientY).map(function (el) {
        return el.closest ? el.closest('.cell') : null;
      }).filter(Boolean)[0];
      if (g && g.entry) select(g.entry);
    }
    pinch = 0;
  }
  stage.addEventListener('pointerup', release);
  stage.addEventListener('pointercancel', release);
  stage.addEventListener('wheel', function (ev) {
    ev.preventDefault();
    var delta = ev.deltaMode === 1 ? ev.deltaY * 16 : ev.deltaY;
    zoomAt(Math.exp(-delta * (ev.ctrlKey ? 0.01 : 0.002)), ev.clientX, ev.clientY);
  }, {passive: false});

  document.addEventListener('keydown', function (ev) {
    if (ev.key === 'Escape') {
      clearSelection();
      find.value = '';
      search();
      return;
    }
    if (ev.target === find || ev.ctrlKey || ev.metaKey || ev.altKey) return;
    if (ev.key === '+' || ev.key === '=') zoomCentre(1.25);
    else if (ev.key === '-' || ev.key === '_') zoomCentre(0.8);
    else if (ev.key === '0') fit();
    else return;
    ev.preventDefault();
  });
  fit();
  // The boxes of the marks are measured once the chart is on the screen,
  // so that neither the first paint nor the first key waits for them.
  requestAnimationFrame(function () { setTimeout(measure, 0); });
})();
