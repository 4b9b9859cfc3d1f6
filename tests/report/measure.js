// Injected by browser_test.sh into a copy of the page (the page itself runs no script): measures
// where every text of every chart lies and how large it is drawn, and writes the figures into
// the page for --dump-dom. The test joins its lines and puts it through sed: comments only on
// lines of their own, and no backslash.
(function () {
  var lines = [], texts = 0, outside = 0, small = 0;
  var charts = document.querySelectorAll("svg");
  charts.forEach(function (chart, i) {
    var box = chart.getBoundingClientRect();
    var scale = chart.getScreenCTM().a;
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
    });
  });
  var root = document.documentElement;
  var newline = String.fromCharCode(10);
  var result = document.createElement("pre");
  result.id = "measured";
  result.textContent = "width=" + window.innerWidth + " charts=" + charts.length + " texts=" +
      texts + " outside=" + outside + " small=" + small + " pagewide=" +
      (root.scrollWidth > window.innerWidth ? 1 : 0) + " station=" +
      document.querySelectorAll(".head .station strong").length + " made=" +
      document.querySelectorAll(".head .made").length + " summary=" +
      document.querySelectorAll(".summary li").length + newline + lines.join(newline);
  document.body.appendChild(result);
})();
