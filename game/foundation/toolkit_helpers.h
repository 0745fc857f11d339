#pragma once
// Small helpers of the toolkit: formatted text, a point-in-node test, int counters in the
// settings, and the loading banner.

#include <string>

#include "platform/engine/geometry.h"

namespace engine {
class Node;
}

/// `pattern` (a printf pattern with one int conversion, written by us) with `value` formatted in.
std::string getFormatedString(const char* pattern, int value);

/// Whether `point` (in the space of `space`) lies on `object`: its bounding box when `space` is its
/// parent; else a rectangle of its unscaled content size centred on its position carried into
/// `space`. False for a null node or an object without a parent.
bool isObjectIntersect(engine::Vec2 point, const engine::Node* object, const engine::Node* space);

/// The int setting under `key` (0 when absent) plus or minus 1, flushed.
void IncrementItem(const std::string& key);
void DecrementItem(const std::string& key);
/// The int setting under `key`, 0 when absent.
int GetValueForKey(const std::string& key);

/// Tags of the loading banner's background, spinner and title.
inline constexpr int kLoadingBackgroundTag = 7777;
inline constexpr int kLoadingSpinnerTag = 7778;
inline constexpr int kLoadingTitleTag = 7779;
/// Adds the loading banner to `node`: background, turning spinner and, by LanguageID, a title.
void AddLoadingScreen(engine::Node* node);
/// Removes the banner's children (tags 7777 to 7779) from `node`, where present.
void RemoveLoadingScreen(engine::Node* node);
