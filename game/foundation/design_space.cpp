/*
 * Derives each axis's factor from the window's shape, and the other helpers build on that one
 * calculation. Nothing is cached, so a point or scale worked out before the window size changes
 * keeps its old value.
 */
#include "game/foundation/design_space.h"

#include "platform/engine/director.h"

DesignFactors DesignFactorsFor(engine::Size window) {
  DesignFactors factors;
  // A 1536 by 768 window gives sx 1.5 and sy 1, so the two axes can scale differently.
  factors.sx = window.width / (window.width >= window.height ? 1024.0f : 768.0f);
  factors.sy = window.height / (window.height >= window.width ? 1024.0f : 768.0f);
  return factors;
}

DesignFactors CurrentDesignFactors() {
  return DesignFactorsFor(engine::Director::instance().getWinSize());
}

float DesignScaleX() {
  return CurrentDesignFactors().sx;
}

float DesignScaleY() {
  return CurrentDesignFactors().sy;
}

float AverageDesignScale() {
  return CurrentDesignFactors().average();
}

engine::Size WindowSize() {
  return engine::Director::instance().getWinSize();
}

engine::Vec2 WindowCentre() {
  engine::Size window = WindowSize();
  return {window.width / 2, window.height / 2};
}

engine::Vec2 DesignPoint(float x, float y) {
  DesignFactors design = CurrentDesignFactors();
  return {x * design.sx, y * design.sy};
}

engine::Vec2 DesignPoint(engine::Vec2 point) {
  return DesignPoint(point.x, point.y);
}
