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

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A rate in words per minute that makes the text last about `seconds`.
int speechRate(const std::string& text, double seconds) {
  int words = 1 + int(std::count(text.begin(), text.end(), ' '));
  int rate = int(words * 60 / std::max(seconds * 0.9, 0.5));
  return std::clamp(rate, 110, 260);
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

std::vector<Command> soundCommands(const json& entry, const std::string& dir,
                                   const std::string& work, int serial) {
  const std::string name = entry["name"];
  const std::string raw = work + "/sound" + std::to_string(serial) + "-raw.wav";
  const std::string wav = work + "/sound" + std::to_string(serial) + ".wav";
  const std::string kind = entry.value("kind", "tone");
  const double duration = entry.value("duration", 0.25);
  std::vector<Command> steps;
  if (kind == "speech") {
    const std::string text = entry.value("text", name.substr(0, name.size() - 4));
    steps.push_back({"espeak-ng", "-v", entry.value("voice", "en"), "-s",
                     std::to_string(speechRate(text, duration)), "-w", raw, text});
    Command fit{"sox", "-V1", raw, "-r", "22050", "-c", "1", wav};
    if (entry.contains("duration")) {
      fit.insert(fit.end(), {"pad", "0", number(duration), "trim", "0", number(duration)});
    }
    steps.push_back(fit);
  } else if (kind == "music" || kind == "notes") {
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
    Command shape{"sox", "-V1", raw, wav, "gain", "-n", "-6"};
    if (kind == "music") {
      shape.insert(shape.end(), {"fade", "t", "0.02", "-0", "0.1", "reverb", "30", "repeat",
                                 std::to_string(entry.value("repeat", 1))});
    } else {
      shape.insert(shape.end(), {"fade", "t", "0.005", "-0", "0.04"});
    }
    steps.push_back(shape);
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
                     "gain",
                     "-n",
                     "-6",
                     "fade",
                     "t",
                     "0.005",
                     "-0",
                     number(std::min(0.08, duration / 3))});
  }
  steps.push_back({"lame", "--quiet", "-b", "64", wav, dir + "/" + name});
  return steps;
}

bool runJobs(const std::vector<std::vector<Command>>& jobs, int parallel) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  std::vector<std::thread> workers;
  for (int i = 0; i < std::max(parallel, 1); ++i) {
    workers.emplace_back([&] {
      for (size_t job = next++; job < jobs.size(); job = next++) {
        for (const Command& command : jobs[job]) {
          if (!run(command)) {
            ok = false;
            break;
          }
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return ok;
}

}  // namespace gen
