#pragma once
// SizeHelper: the UI root's actual size over the design size (GameApp's, 750 x 1334 without one). Without
// a UI root the factors are 1 and a console error is written.
class SizeHelper {
  public:
    static float WidthFac();
    static float HightFac();
};
