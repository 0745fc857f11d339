/*
 * Tries the named picture, falls back to a blank sprite and then places it; with a null parent the
 * sprite is returned unattached.
 */
#include "game/foundation/plain_sprite.h"

#include "platform/engine/sprite.h"

engine::Sprite* createPlainSprite(engine::Node* parent, const std::string& file,
                                  engine::Vec2 position, int z) {
  engine::Sprite* sprite = file.empty() ? nullptr : engine::Sprite::create(file);
  if (!sprite) sprite = engine::Sprite::create();
  sprite->setPosition(position);
  if (parent) parent->addChild(sprite, z);
  return sprite;
}
