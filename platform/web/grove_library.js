// The browser's side of the web build's platform layer, linked in with --js-library: SVG
// pictures drawn by the browser (SvgRasterizerBrowser.cpp; the pictures themselves are decoded
// before the app starts, by pre.js), and the frame loop's news for the page.
mergeInto(LibraryManager.library, {
  $GroveSvg: {
    // Made on first use: the library's objects are copied into the program as text.
    docs: null,
    table: function () {
      if (!GroveSvg.docs) GroveSvg.docs = new Map();
      return GroveSvg.docs;
    },
    next: 1,
    canvas: null,
    context: function (width, height) {
      if (!GroveSvg.canvas) GroveSvg.canvas = document.createElement('canvas');
      var c = GroveSvg.canvas;
      if (c.width !== width) c.width = width;
      if (c.height !== height) c.height = height;
      var ctx = c.getContext('2d', { willReadFrequently: true });
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, width, height);
      return ctx;
    },
    // A length attribute in CSS pixels ("260", "260px"); 0 for what is not one.
    length: function (value) {
      if (!value) return 0;
      var m = /^\s*([0-9.eE+-]+)\s*(px)?\s*$/.exec(value);
      var n = m ? parseFloat(m[1]) : 0;
      return isFinite(n) && n > 0 ? n : 0;
    },
    // The <text> elements of a document made at run time, drawn with the canvas's own text.
    drawText: function (ctx, root) {
      var texts = root.getElementsByTagName('text');
      for (var i = 0; i < texts.length; ++i) {
        var t = texts[i];
        var size = parseFloat(t.getAttribute('font-size') || '16');
        var weight = t.getAttribute('font-weight') || 'normal';
        var family = t.getAttribute('font-family') || 'sans-serif';
        ctx.font = weight + ' ' + size + 'px ' + family + ', sans-serif';
        var anchor = t.getAttribute('text-anchor');
        ctx.textAlign = anchor === 'middle' ? 'center' : anchor === 'end' ? 'right' : 'left';
        ctx.textBaseline = 'alphabetic';
        ctx.fillStyle = t.getAttribute('fill') || '#000000';
        ctx.fillText(t.textContent, parseFloat(t.getAttribute('x') || '0'), parseFloat(t.getAttribute('y') || '0'));
      }
    },
  },

  // True once every picture file of the content is decoded, so that drawing one is synchronous;
  // the first call starts the decoding (the files are in by then: main has begun).
  grove_pictures_ready__deps: ['$GroveSvg'],
  grove_pictures_ready: function () {
    if (!GroveSvg.loading) {
      var pictures = new Map();
      Module.grovePictures = pictures;
      var files = [];
      (function walk(dir) {
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          if (FS.isDir(FS.stat(path).mode)) walk(path);
          else if (/\.svg$/.test(name)) files.push(path);
        });
      })('/content/resources');
      GroveSvg.loading = { left: files.length };
      files.forEach(function (path) {
        var img = new Image();
        img.src = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/svg+xml' }));
        img.decode().then(function () {
          pictures.set(path, img);
          GroveSvg.loading.left--;
        }, function () {
          // Drawn as the placeholder, with an "ERROR: " line naming it, when a scene asks for it.
          console.log('ERROR: picture ' + path + ' could not be decoded');
          GroveSvg.loading.left--;
        });
      });
    }
    return GroveSvg.loading.left === 0;
  },

  grove_svg_parse__deps: ['$GroveSvg'],
  grove_svg_parse: function (text, length, path, outWidth, outHeight, error, errorSize) {
    var source = UTF8ToString(text, length);
    var file = UTF8ToString(path);
    var doc = new DOMParser().parseFromString(source, 'image/svg+xml');
    var root = doc.documentElement;
    var fault = doc.getElementsByTagName('parsererror');
    if (fault.length || !root || root.nodeName !== 'svg') {
      var reason = fault.length ? fault[0].textContent.replace(/\s+/g, ' ').trim() : 'the root element is not <svg>';
      stringToUTF8(reason, error, errorSize);
      return 0;
    }
    var w = GroveSvg.length(root.getAttribute('width'));
    var h = GroveSvg.length(root.getAttribute('height'));
    if (!(w > 0 && h > 0)) {
      var box = (root.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(parseFloat);
      if (box.length === 4 && box[2] > 0 && box[3] > 0) {
        w = box[2];
        h = box[3];
      } else {
        w = h = 0;
      }
    }
    HEAPF32[outWidth >> 2] = w;
    HEAPF32[outHeight >> 2] = h;
    var id = GroveSvg.next++;
    var pictures = Module.grovePictures || new Map();
    GroveSvg.table().set(id, { root: root, picture: file ? pictures.get(file) || null : null, width: w, height: h });
    return id;
  },

  grove_svg_draw__deps: ['$GroveSvg'],
  grove_svg_draw: function (id, width, height, pixels) {
    var d = GroveSvg.table().get(id);
    if (!d) return 0;
    var ctx = GroveSvg.context(width, height);
    var w = d.width > 0 ? d.width : width;
    var h = d.height > 0 ? d.height : height;
    var scale = Math.min(width / w, height / h);
    var dx = (width - w * scale) / 2, dy = (height - h * scale) / 2;
    if (d.picture) {
      ctx.drawImage(d.picture, dx, dy, w * scale, h * scale);
    } else if (d.root.getElementsByTagName('text').length) {
      ctx.setTransform(scale, 0, 0, scale, dx, dy);
      GroveSvg.drawText(ctx, d.root);
    } else {
      return 0;
    }
    var data = ctx.getImageData(0, 0, width, height).data;
    HEAPU8.set(data, pixels);
    return 1;
  },

  // Each frame's work in milliseconds, and the run's end, for the page (shell.html). (SDL's sound
  // calls the two helpers below from its inline JS, where the linker does not see them.)
  grove_frame_done__deps: ['$autoResumeAudioContext', '$dynCall'],
  grove_frame_done: function (milliseconds) {
    if (Module.onFrame) Module.onFrame(milliseconds);
  },
  grove_run_ended: function (code) {
    if (Module.onRunEnded) Module.onRunEnded(code);
  },

  grove_svg_free__deps: ['$GroveSvg'],
  grove_svg_free: function (id) {
    GroveSvg.table().delete(id);
  },
});
