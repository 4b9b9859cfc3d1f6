// Injected by browser_test.sh into a copy of the page (the page itself runs no script): measures
// where every text of every chart lies and how large it is drawn, whether anything of the page
// lies beyond the screen's right edge or in a box that must be scrolled to be seen, whether the
// newest day of each chart is in view, and how much of the width the charts take; and writes the
// figures into the page for --dump-dom. The test joins its lines and puts it through sed:
// comments only on lines of their own or between /* and */, and no backslash.
(function () {
  var lines = [], texts = 0, outside = 0, small = 0, overlap = 0, cut = 0, barsOut = 0;
  var plotOut = 0, captions = 0, years = 0, narrow = 0, widths = [];
  var screen = window.innerWidth;
  var charts = document.querySelectorAll("svg");
  charts.forEach(function (chart, i) {
    var box = chart.getBoundingClientRect();
    var scale = chart.getScreenCTM().a;
    var drawn = [];
    chart.querySelectorAll("text").forEach(function (text) {
      texts++;
      var b = text.getBoundingClientRect();
      if (b.left < box.left - 0.5 || b.right > box.right + 0.5 || b.top < box.top - 0.5 ||
          b.bottom > box.bottom + 0.5) {
        outside++;
        lines.push("outside chart " + i + ": '" + text.textContent + "' " + b.left + "-" +
                   b.right + " in " + box.left + "-" + box.right);
      }
      var px = parseFloat(getComputedStyle(text).fontSize) * scale;
      if (px < 10) {
        small++;
        lines.push("small text in chart " + i + ": '" + text.textContent + "' " + px + "px");
      }
      drawn.forEach(function (other) {
        var o = other.getBoundingClientRect();
        if (b.left < o.right - 0.5 && o.left < b.right - 0.5 && b.top < o.bottom - 0.5 &&
            o.top < b.bottom - 0.5) {
          overlap++;
          lines.push("overlapping texts in chart " + i + ": '" + text.textContent + "' '" +
                     other.textContent + "'");
        }
      });
      drawn.push(text);
    });
    if (chart.querySelector("text.caption")) captions++;
    /* A year stands apart under its day, a text of four digits. */
    var hasYear = false;
    chart.querySelectorAll("text").forEach(function (text) {
      hasYear = hasYear || /^[0-9]{4}$/.test(text.textContent);
    });
    if (hasYear) years++;
    chart.querySelectorAll("rect.bar").forEach(function (bar) {
      var b = bar.getBoundingClientRect();
      if (b.right > box.right + 0.5 || b.right > screen + 0.5 || b.left < 0) barsOut++;
    });
    /* The base line runs to the newest day's slot: its end in view is the newest day in view. */
    chart.querySelectorAll("line").forEach(function (line) {
      var b = line.getBoundingClientRect();
      if (b.right > box.right + 0.5 || b.right > screen + 0.5) {
        plotOut++;
        lines.push("plot beyond the screen in chart " + i + ": " + b.right);
      }
    });
    /* The width a chart could take: its row in its section less the others on that row, up to
       the width it is allowed. */
    var item = chart.parentElement, pair = item.parentElement;
    var room = pair.clientWidth, gap = parseFloat(getComputedStyle(pair).columnGap) || 0;
    var own = item.getBoundingClientRect();
    Array.prototype.forEach.call(pair.children, function (other) {
      var o = other.getBoundingClientRect();
      if (other !== item && Math.abs(o.top - own.top) < 1) room -= o.width + gap;
    });
    var allowed = parseFloat(getComputedStyle(item).maxWidth);
    if (!isNaN(allowed)) room = Math.min(room, allowed);
    if (own.width < room - 2) {
      narrow++;
      lines.push("chart " + i + " is " + own.width + " wide of " + room);
    }
    widths.push(Math.round(own.width));
  });
  /* Nothing beyond the right edge, and nothing hidden in a box that scrolls sideways. */
  document.querySelectorAll("body *").forEach(function (element) {
    if (element.closest("svg") || element.closest("#measured")) return;
    var b = element.getBoundingClientRect();
    if (b.width > 0 && b.right > screen + 0.5) {
      cut++;
      lines.push("beyond the right edge: " + element.tagName + " " + b.right);
    }
    if (element.scrollWidth > element.clientWidth + 1 &&
        getComputedStyle(element).overflowX !== "visible") {
      cut++;
      lines.push("scrolls sideways: " + element.tagName + "." + element.className + " " +
                 element.scrollWidth + " in " + element.clientWidth);
    }
  });
  var root = document.documentElement;
  var body = document.body.getBoundingClientRect();
  var newline = String.fromCharCode(10);
  var result = document.createElement("pre");
  result.id = "measured";
  result.textContent = "width=" + screen + " charts=" + charts.length + " texts=" + texts +
      " outside=" + outside + " small=" + small + " overlap=" + overlap + " cut=" + cut +
      " barsout=" + barsOut + " plotout=" + plotOut + " captions=" + captions + " years=" +
      years + " narrow=" + narrow + " pagewide=" + (root.scrollWidth > screen ? 1 : 0) +
      " station=" + document.querySelectorAll(".head .station strong").length + " made=" +
      document.querySelectorAll(".head .made").length + " summary=" +
      document.querySelectorAll(".summary li").length + newline + "content " +
      Math.round(body.width) + ", charts " + widths.join(" ") + newline + lines.join(newline);
  document.body.appendChild(result);
})();
