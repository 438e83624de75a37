// Reads a screenshot's pixels and compares them with the colours the game
// draws (given as 0..1 like the engine's, checked to a few steps of 255).
import assert from 'node:assert/strict';

export class Shot {
  constructor(png) {
    this.width = png.width;
    this.height = png.height;
    this.data = png.data;
  }

  // Device pixels from the top-left.
  at(x, y) {
    const px = Math.round(x), py = Math.round(y);
    assert.ok(px >= 0 && py >= 0 && px < this.width && py < this.height, `(${px}, ${py}) is off the ${this.width}x${this.height} shot`);
    const i = (py * this.width + px) * 4;
    return [this.data[i], this.data[i + 1], this.data[i + 2]];
  }

  expect(x, y, color, what, tolerance = 4) {
    const got = this.at(x, y);
    const want = color.map((c) => Math.round(c * 255));
    const close = got.every((c, k) => Math.abs(c - want[k]) <= tolerance);
    assert.ok(close, `${what} at (${Math.round(x)}, ${Math.round(y)}): got rgb(${got}), expected rgb(${want})`);
  }
}
