/*
 * Keeps one process-wide sink in a function-local static; while it is empty, trace drops the
 * event.
 */
#include "platform/engine/trace.h"

#include <utility>

namespace engine {
namespace {
TraceSink& sink() {
  static TraceSink current;
  return current;
}
}  // namespace

void setTraceSink(TraceSink newSink) {
  sink() = std::move(newSink);
}

void trace(std::string_view kind, std::string_view detail) {
  if (sink()) sink()(kind, detail);
}

}  // namespace engine
