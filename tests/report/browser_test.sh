#!/usr/bin/env bash
# The page of the sample station in a real browser: headless Chromium loads it with nothing
# reported on its console (no script error, no resource refused by the page's security policy),
# its DOM holds the charts and no script, and a screenshot shows bars in every chart. Then, at a
# desktop's 1280 and a phone's 390 pixels of width, a copy of the page with a measuring script
# added (measure.js; the page itself allows none) shows every text of every chart inside its
# chart, at 10 pixels or more, no part of the page wider than the screen, and the header and the
# summary there.
#
# usage: browser_test.sh NUMO_REPORT SOURCE_DIR
# Without chromium on PATH the test is skipped (exit 77), except in CI (CI=true), where it fails.
set -u
bin=$(realpath "$1")
src=$2
here=$(cd "$(dirname "$0")" && pwd)

chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ]; then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: chromium is not installed (it must be in CI)" >&2
        exit 1
    fi
    echo "SKIP: chromium is not installed"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d "$PWD/report-browser.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$src/examples/station" "$work/station"
cp "$src/tests/report/NUMO.LOG" "$work/station/PG/NUMO.LOG"
(cd "$work/station" && "$bin" --lang it --to 24/12/2026 -o "$work/page.html") || fail "numo-report failed"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --enable-logging=stderr --v=0 --window-size=1000,2600)
# Chromium's sandbox does not start as root; users of the report are not root.
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)

timeout 120 "$chromium" "${flags[@]}" --screenshot="$work/shot.png" "file://$work/page.html" \
    > "$work/shot.out" 2> "$work/shot.log" || fail "chromium --screenshot: exit $?"
timeout 120 "$chromium" "${flags[@]}" --dump-dom "file://$work/page.html" \
    > "$work/dom.html" 2> "$work/dom.log" || fail "chromium --dump-dom: exit $?"

# Console messages and refusals by the security policy are logged as CONSOLE lines.
if grep -E "CONSOLE|Refused to|Uncaught" "$work/shot.log" "$work/dom.log"; then
    fail "the browser reported errors on the page"
fi

charts=$(grep -o "<svg " "$work/dom.html" | wc -l)
bars=$(grep -o '<rect class="bar"' "$work/dom.html" | wc -l)
[ "$charts" = 7 ] || fail "the DOM holds $charts charts, not 7"
[ "$bars" -ge 20 ] || fail "the DOM holds $bars bars"
grep -qi "<script" "$work/dom.html" && fail "the DOM holds a script"
grep -q "<h1>NUMO: rapporto d'uso della stazione</h1>" "$work/dom.html" ||
    fail "the DOM lacks the page's heading"

if [ -s "$work/shot.png" ]; then
    # Seven chart areas (background #fafafa), each with pixels of the bars' colour, #2f6db5.
    counted=$(python3 "$here/png_pixels.py" "$work/shot.png" 2f6db5 fafafa) || fail "reading the PNG"
    echo "screenshot: $counted"
    read -r charts pixels <<< "$counted"
    [ "$charts" = charts=7 ] || fail "the screenshot shows $charts, not 7"
    for count in $pixels; do
        [ "$count" -ge 20 ] || fail "a chart of the screenshot has $count bar pixels ($counted)"
    done
else
    fail "no screenshot"
fi

# The copy: the same page without its policy (which refuses every script), the script at its end.
# Headless Chromium's window is at least 500 pixels wide: the copy is shown in a frame of the
# width measured, inside a page of the test's own that takes the figures out of the frame.
grep -v 'http-equiv="Content-Security-Policy"' "$work/page.html" |
    sed "s|</body>|<script>$(grep -v '^//' "$here/measure.js" | tr '\n' ' ' | sed 's/[|&]/\\&/g')</script></body>|" \
        > "$work/measured.html"
for width in 1280 390; do
    cat > "$work/frame-$width.html" <<EOF
<!DOCTYPE html><html><body style="margin:0">
<iframe id="page" src="measured.html" style="width:${width}px;height:2600px;border:0"></iframe>
<script>window.addEventListener("load", function () {
  var found = document.getElementById("page").contentDocument.getElementById("measured");
  var copy = document.createElement("pre");
  copy.id = "measured";
  copy.textContent = found ? found.textContent : "no figures";
  document.body.appendChild(copy);
});</script></body></html>
EOF
    timeout 120 "$chromium" "${flags[@]}" --window-size=1400,2700 --allow-file-access-from-files \
        --dump-dom "file://$work/frame-$width.html" > "$work/measured-$width.html" \
        2> "$work/measured.log" || fail "chromium --dump-dom at $width: exit $?"
    measured=$(tr '\n' '\a' < "$work/measured-$width.html" |
        sed 's/.*<pre id="measured">//; s/<\/pre>.*//' | tr '\a' '\n')
    echo "at $width pixels: $measured"
    read -r first <<< "$measured"
    for want in "width=$width" charts=7 outside=0 small=0 pagewide=0 station=1 made=1; do
        case " $first " in *" $want "*) ;; *) fail "at $width pixels: not $want: $measured" ;; esac
    done
    summary=${first##*summary=}
    [ "${summary:-0}" -ge 5 ] 2> /dev/null || fail "at $width pixels: the summary has ${summary:-no} lines"
done

if [ "$failures" -gt 0 ]; then
    echo "numo-report in the browser: $failures check(s) failed" >&2
    sed -n 1,40p "$work/shot.log" >&2
    exit 1
fi
echo "numo-report in the browser: checks passed"
