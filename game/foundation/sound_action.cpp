/*
 * Ties one audio effect to the life of an interval action: the start plays the file and keeps the
 * returned id, and the stop hands that id back to end that very effect.
 */
#include "game/foundation/sound_action.h"

#include "platform/engine/audio.h"

SoundAction* SoundAction::create(const std::string& file, float seconds, int loop) {
  return engine::createAutoreleased<SoundAction>(file, seconds, loop);
}

bool SoundAction::init(const std::string& file, float seconds, int loop) {
  if (seconds < 0) return false;
  file_ = file;
  loop_ = loop;
  // Built ahead of its play, so its sound can be decoded meanwhile.
  engine::Audio::instance().preloadEffect(file_);
  return initWithDuration(seconds);
}

// Goes through create, so the copy preloads the file again and starts with id 0.
SoundAction* SoundAction::clone() const {
  return create(file_, getDuration(), loop_);
}

SoundAction* SoundAction::reverse() const {
  return clone();
}

void SoundAction::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  id_ = engine::Audio::instance().playEffect(file_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
  engine::Audio::instance().stopEffect(id_);
  engine::ActionInterval::stop();
}
