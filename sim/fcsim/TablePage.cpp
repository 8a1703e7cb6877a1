#include "sim/fcsim/TablePage.h"

namespace sim {

QByteArray tablePageHtml() {
  // The canvas keeps one canvas pixel per CSS pixel; at 100 % page zoom that is one
  // screen pixel, so the page shows exactly what the renderer drew. Presses are sent
  // in order through one queue; of the pointer moves only the latest is sent.
  // The second press of a double click (an even click count) is a double press, as
  // a window system reports it.
  return QByteArrayLiteral(R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>FreeCell Table</title>
<style>
html, body { margin: 0; padding: 0; overflow: hidden; background: #ececec; }
canvas { display: block; width: 848px; height: 600px; cursor: default; }
</style>
</head>
<body>
<canvas id="page" width="848" height="600"></canvas>
<script>
"use strict";
const canvas = document.getElementById("page");
const context = canvas.getContext("2d", { alpha: false });
const pause = ms => new Promise(done => setTimeout(done, ms));

async function showFrames() {
  let version = "";
  for (;;) {
    try {
      const answer = await fetch("/frame?since=" + version, { cache: "no-store" });
      if (answer.status === 200) {
        const pixels = new Uint8ClampedArray(await answer.arrayBuffer());
        if (pixels.length === canvas.width * canvas.height * 4) {
          context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
          version = answer.headers.get("X-Page-Version") || "";
        }
      } else if (answer.status !== 204) {
        await pause(500);
      }
    } catch (e) {
      await pause(500);
    }
  }
}

let queue = Promise.resolve();
function send(path, x, y) {
  const url = path + "?x=" + x + "&y=" + y;
  queue = queue.then(() => fetch(url, { method: "POST", cache: "no-store" })).catch(() => {});
}

function pagePoint(event) {
  return [Math.floor(event.offsetX), Math.floor(event.offsetY)];
}

canvas.addEventListener("mousedown", event => {
  if (event.button !== 0) return;
  const [x, y] = pagePoint(event);
  send(event.detail > 1 && event.detail % 2 === 0 ? "/double" : "/press", x, y);
});

let hoverSending = false;
let hoverNext = null;
function hover(x, y) {
  hoverNext = [x, y];
  if (hoverSending) return;
  hoverSending = true;
  const step = () => {
    if (hoverNext === null) { hoverSending = false; return; }
    const [hx, hy] = hoverNext;
    hoverNext = null;
    fetch("/hover?x=" + hx + "&y=" + hy, { method: "POST", cache: "no-store" })
      .catch(() => {}).then(step);
  };
  step();
}
canvas.addEventListener("mousemove", event => hover(...pagePoint(event)));
canvas.addEventListener("mouseleave", () => hover(-1, -1));
canvas.addEventListener("contextmenu", event => event.preventDefault());

showFrames();
</script>
</body>
</html>
)HTML");
}

}  // namespace sim
