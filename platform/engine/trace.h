#pragma once
// Observable events (scene changes, sounds, music, host calls, URLs, log lines) for the desktop
// trace.

#include <functional>
#include <string_view>

namespace engine {

/// Receives each event as a kind ("scene", "sound", "music", "host", "url", "log", ...) and a
/// detail.
using TraceSink = std::function<void(std::string_view kind, std::string_view detail)>;

/// Installs the sink (an empty function removes it). Only the frame thread emits events.
void setTraceSink(TraceSink sink);

/// Emits one event to the sink, if any.
void trace(std::string_view kind, std::string_view detail);

}  // namespace engine
