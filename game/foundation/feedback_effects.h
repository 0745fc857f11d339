#pragma once
// The small motions that answer a touch or draw the eye, each one action run on the node, in the
// design space (s below is the average design scale). A null node does nothing.

#include "platform/engine/geometry.h"

namespace engine {
class Node;
}

/// After `delay`, three scale steps of `step` seconds each to (1.2 sx, 0.9 sy), (0.85 sx, sy) and
/// (sx, sy): the node ends at the design scale whatever its scale was.
void BouncingJelly(engine::Node* node, float step, float delay);
/// For ever: to 1.1 s in 0.5 s and back to s in 0.5 s; the action is tagged kScalePulseTag.
void ScaleInOutEffect(engine::Node* node);
/// Nothing when the node runs a kScalePulseTag action; else, from its scale (a, b) at the call,
/// after `delay`, for ever: to (a + 0.1, b + 0.1) in 0.5 s and back in 0.5 s (untagged).
void ScaleInOutEffect(engine::Node* node, float delay);
/// Once: to 1.1 s in 0.2 s and back to s in 0.2 s; tagged kScalePulseTag.
void ScaleInOutEffectOnce(engine::Node* node);
/// To 1.1 s in 0.2 s and back to s in 0.2 s, the pair eased back-out.
void TapEffect(engine::Node* node);
/// After `delay`, a move to `position` in 1.0 s eased back-out.
void MoveToPositionEffect(engine::Node* node, engine::Vec2 position, float delay);
/// `moving`: after `delay`, a move to `position` in 1.0 s eased sine-out, then a jump to
/// kFarParkingPoint; `resting`: shown after delay + 1.0 s.
void ToolBackToPositionEffect(engine::Node* moving, engine::Node* resting, engine::Vec2 position,
                              float delay);
