#include "assets/generator/sounds.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

extern char** environ;

namespace gen {

namespace {

using nlohmann::json;

// The mix a player hears, as peak levels in dB under full scale: voice lines well over the music
// (by about 8 dB of loudness), effects between them, and room for a voice line, the music and an
// effect at once without clipping.
constexpr const char* kVoicePeak = "-4";
constexpr const char* kMusicPeak = "-20";
constexpr const char* kEffectPeak = "-12";
// Evens out a voice line's loudness, about 3 dB more of it for the same peak: a fast compressor
// with a little look-ahead, fed 1 dB under full scale so that it never clips.
const std::vector<std::string> kVoiceCompressor{
    "gain", "-n", "-1", "compand", "0.001,0.1", "-90,-90,-40,-16,-10,-7,0,-6", "0", "-90", "0.002"};

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The length of a 16-bit PCM WAV file in seconds, from its header and its size; 0 when unreadable.
double wavSeconds(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  unsigned char header[44] = {};
  size_t got = std::fread(header, 1, sizeof header, file);
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fclose(file);
  if (got != sizeof header) return 0;
  double rate = header[24] | header[25] << 8 | header[26] << 16 | header[27] << 24;
  double channels = header[22] | header[23] << 8;
  double bytes = (header[34] | header[35] << 8) / 8.0;
  double perSecond = rate * channels * bytes;
  return perSecond > 0 ? (size - 44) / perSecond : 0;
}

bool run(const Command& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  bool ok = error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0;
  if (!ok) {
    std::string line;
    for (const std::string& arg : command) line += " '" + arg + "'";
    std::fprintf(stderr, "command failed:%s\n", line.c_str());
  }
  return ok;
}

}  // namespace

Job soundJob(const json& entry, const std::string& dir, const std::string& work, int serial) {
  const std::string name = entry["name"];
  const std::string raw = work + "/sound" + std::to_string(serial) + "-raw.wav";
  const std::string wav = work + "/sound" + std::to_string(serial) + ".wav";
  const std::string kind = entry.value("kind", "tone");
  const double duration = entry.value("duration", 0.25);
  const Command encode{"lame", "--quiet", "-b", "64", wav, dir + "/" + name};
  if (kind == "speech") {
    const std::string text = entry.value("text", name.substr(0, name.size() - 4));
    const std::string voice = entry.value("voice", "en");
    const bool fitted = entry.contains("duration");
    return [=] {
      int rate = 175;
      if (fitted) {
        // espeak-ng's length goes inversely with its rate: measure once, then aim just short.
        if (!run({"espeak-ng", "-v", voice, "-s", "175", "-w", raw, text})) return false;
        double spoken = wavSeconds(raw);
        if (spoken > 0) rate = std::clamp(int(175 * spoken / (duration * 0.94)), 80, 450);
      }
      Command fit{"sox", "-V1", raw, "-r", "22050", "-c", "1", wav};
      fit.insert(fit.end(), kVoiceCompressor.begin(), kVoiceCompressor.end());
      if (fitted) {
        fit.insert(fit.end(), {"pad", "0", number(duration), "trim", "0", number(duration)});
      }
      fit.insert(fit.end(), {"gain", "-n", kVoicePeak});
      return run({"espeak-ng", "-v", voice, "-s", std::to_string(rate), "-w", raw, text}) &&
             run(fit) && run(encode);
    };
  }
  std::vector<Command> steps;
  if (kind == "music" || kind == "notes") {
    // A sequence of plucked or sine notes; music repeats its phrase into a gentle loop.
    Command synth{"sox", "-V1", "-n", "-r", "22050", "-c", "1", raw};
    const std::string wave = entry.value("wave", kind == "music" ? "pluck" : "sine");
    const double step = entry.value("step", kind == "music" ? 0.4 : 0.08);
    bool first = true;
    for (const json& note : entry["notes"]) {
      if (!first) synth.push_back(":");
      first = false;
      synth.insert(synth.end(), {"synth", number(step), wave, number(note.get<double>())});
      if (kind == "music") {
        synth.insert(synth.end(),
                     {"synth", number(step), "sine", "mix", number(note.get<double>() / 2)});
      }
    }
    steps.push_back(synth);
    Command shape{"sox", "-V1", raw, wav};
    if (kind == "music") {
      shape.insert(shape.end(),
                   {"fade", "t", "0.02", "-0", "0.1", "reverb", "30", "repeat",
                    std::to_string(entry.value("repeat", 1)), "gain", "-n", kMusicPeak});
    } else {
      shape.insert(shape.end(), {"fade", "t", "0.005", "-0", "0.04", "gain", "-n", kEffectPeak});
    }
    steps.push_back(shape);
  } else if (kind == "crowd") {
    // A crowd cheering: pink noise in the voice band, clapped by a tremolo, swelling in and out,
    // at the effects' level.
    Command noise{"sox", "-V1", "-n", "-r", "22050", "-c", "1", wav, "synth", number(duration)};
    noise.insert(noise.end(), {"pinknoise", "band", "-n", "1200", "1500", "tremolo", "6", "70"});
    noise.insert(noise.end(), {"fade", "t", number(std::min(0.6, duration / 4)), "-0",
                               number(std::min(1.5, duration / 3)), "gain", "-n", kEffectPeak});
    steps.push_back(noise);
  } else {
    const std::string frequency = entry.value("frequency", "660");
    steps.push_back({"sox",
                     "-V1",
                     "-n",
                     "-r",
                     "22050",
                     "-c",
                     "1",
                     wav,
                     "synth",
                     number(duration),
                     entry.value("wave", "sine"),
                     frequency,
                     "fade",
                     "t",
                     "0.005",
                     "-0",
                     number(std::min(0.08, duration / 3)),
                     "gain",
                     "-n",
                     kEffectPeak});
  }
  steps.push_back(encode);
  return [steps] {
    for (const Command& command : steps) {
      if (!run(command)) return false;
    }
    return true;
  };
}

bool runJobs(const std::vector<Job>& jobs, int parallel) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  std::vector<std::thread> workers;
  for (int i = 0; i < std::max(parallel, 1); ++i) {
    workers.emplace_back([&] {
      for (size_t job = next++; job < jobs.size(); job = next++) {
        if (!jobs[job]()) ok = false;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return ok;
}

}  // namespace gen
