// Touch on the phone's page (390 x 844 CSS pixels), for the browser tests and measures.
// Level 1 on the phone's screen (CSS pixels), as the desktop build draws it at 390 x 844: two tubes of
// three balls (red over two blues, blue over two reds) above two empty ones. A drag starts on the top
// ball of a tube and ends over the tube it goes to.
export const TUBES = [{x: 155, y: 345}, {x: 234, y: 345}, {x: 155, y: 575}, {x: 234, y: 575}];
export const BOTTOM_BALL = [396, 396, 627, 627];
export const BALL_STEP = 44;

// A one-finger drag as touch events, in small steps, as a finger moves.
export async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(from)});
  for (let i = 1; i <= steps; ++i) {
    const p = {x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps};
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: point(p)});
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(50);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
  await page.waitForTimeout(700);  // the drop
}

export async function tap(page, at) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: at.x, y: at.y, id: 1}]});
  await page.waitForTimeout(80);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
  await page.waitForTimeout(400);
}

export function topBall(counts, tube) {
  return {x: TUBES[tube].x, y: BOTTOM_BALL[tube] - BALL_STEP * (counts[tube] - 1)};
}

export async function moveBall(page, counts, from, to) {
  await drag(page, topBall(counts, from), TUBES[to]);
  --counts[from];
  ++counts[to];
}

// Level 1 won by three drags, once it has come in.
export async function winFirstLevel(page) {
  await page.waitForTimeout(1500);
  const counts = [3, 3, 0, 0];
  for (const [from, to] of [[0, 2], [1, 0], [2, 1]]) await moveBall(page, counts, from, to);
}
