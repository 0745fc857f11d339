#pragma once
// One way back to a new process's engine, for hosts that run the game more than once in a
// process (the test harness before and after each test).

namespace engine {

/// Puts every process-wide engine service back as a new process finds it: the director reset,
/// the random source on its default seed, no cached textures, no open fonts (TrueType ended) and
/// no blend reported, no search paths, no writable folder
/// chosen and nothing reported missing, no trace sink, silent audio at full volumes, no host
/// methods, the system's URL opener and no settings store loaded (the next use opens the file
/// store). Call on the frame thread with no frame running.
void ResetEngineState();

}  // namespace engine
