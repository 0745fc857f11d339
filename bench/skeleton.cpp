// Skeleton runtime costs: loading a generated skeleton against a plain JSON parse of its text,
// animating many skeleton nodes, and the pose update against the same bones posed by a plain
// float loop.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_clock.h"
#include "platform/engine/log.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kBones = 40, kSlots = 30, kAnimations = 10;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string generatedAtlas() {
  std::string text = "gen.png\nsize: 1024,1024\nformat: RGBA8888\nfilter: Linear,Linear\n";
  for (int i = 0; i < kSlots; ++i) {
    text += "part" + std::to_string(i) + "\n  rotate: " + (i % 2 ? "true" : "false") +
            "\n  xy: " + std::to_string((i % 8) * 100) + ", " + std::to_string((i / 8) * 100) +
            "\n  size: 60, 80\n  orig: 64, 84\n  offset: 2, 2\n  index: -1\n";
  }
  return text;
}

// A tree of bones (each bone hangs from one of the four before it), slots on the later bones,
// and animations keying every bone with linear, stepped and Bézier curves.
std::string generatedSkeleton() {
  std::string json = R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "b0"})";
  for (int i = 1; i < kBones; ++i) {
    json += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" +
            std::to_string(std::max(0, i - 1 - i % 4)) + R"(", "x": )" + std::to_string(i % 7) +
            R"(, "y": 12, "rotation": )" + std::to_string(i * 9) + R"(, "length": 20})";
  }
  json += R"(], "slots": [)";
  for (int i = 0; i < kSlots; ++i) {
    json += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": "b)" +
            std::to_string(i + kBones - kSlots) + R"(", "attachment": "part)" + std::to_string(i) +
            R"("})";
  }
  json += R"(], "skins": {"default": {)";
  for (int i = 0; i < kSlots; ++i) {
    json += std::string(i ? ", " : "") + R"("s)" + std::to_string(i) + R"(": {"part)" +
            std::to_string(i) + R"(": {"x": 4, "rotation": 10, "width": 64, "height": 84}})";
  }
  json += R"(}}, "animations": {)";
  const char* curves[] = {"", R"(, "curve": "stepped")", R"(, "curve": [0.25, 0, 0.75, 1])"};
  for (int a = 0; a < kAnimations; ++a) {
    json += std::string(a ? ", " : "") + R"("anim)" + std::to_string(a) + R"(": {"bones": {)";
    for (int b = 0; b < kBones; ++b) {
      std::string keys[3];
      for (int k = 0; k < 5; ++k) {
        std::string time = std::to_string(k * 0.25 * (1 + a % 3));
        std::string curve = curves[(a + b + k) % 3];
        std::string sep = k ? ", " : "";
        keys[0] += sep + R"({"time": )" + time + R"(, "angle": )" +
                   std::to_string((k * 37 + b) % 90) + curve + "}";
        keys[1] += sep + R"({"time": )" + time + R"(, "x": )" + std::to_string(k) + R"(, "y": )" +
                   std::to_string(-k) + curve + "}";
        keys[2] += sep + R"({"time": )" + time + R"(, "x": 1.)" + std::to_string(k) +
                   R"(, "y": 1)" + curve + "}";
      }
      json += std::string(b ? ", " : "") + R"("b)" + std::to_string(b) + R"(": {"rotate": [)" +
              keys[0] + R"(], "translate": [)" + keys[1] + R"(], "scale": [)" + keys[2] + "]}";
    }
    json +=
        R"(}, "slots": {"s0": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff00ff80"}]}}})";
  }
  return json + "}}";
}

// The same bone tree posed by a plain float loop: each bone's local matrix from its rotation and
// scale, and its world matrix the parent's times that. The generated bones have no shear.
struct PlainBones {
  std::vector<int> parent;
  std::vector<float> x, y, rotation, scaleX, scaleY;
  std::vector<float> a, b, c, d, worldX, worldY;

  explicit PlainBones(const skeleton::Skeleton& pose) {
    for (const skeleton::Bone& bone : pose.bones()) {
      parent.push_back(bone.parent);
      x.push_back(bone.x);
      y.push_back(bone.y);
      rotation.push_back(bone.rotation);
      scaleX.push_back(bone.scaleX);
      scaleY.push_back(bone.scaleY);
    }
    for (auto* v : {&a, &b, &c, &d, &worldX, &worldY}) v->resize(parent.size());
  }

  void update() {
    constexpr float radians = std::numbers::pi_v<float> / 180.0f;
    for (size_t i = 0; i < parent.size(); ++i) {
      float r = rotation[i] * radians, cs = std::cos(r), sn = std::sin(r);
      float la = cs * scaleX[i], lb = -sn * scaleY[i], lc = sn * scaleX[i], ld = cs * scaleY[i];
      if (parent[i] < 0) {
        a[i] = la, b[i] = lb, c[i] = lc, d[i] = ld;
        worldX[i] = x[i], worldY[i] = y[i];
        continue;
      }
      auto p = static_cast<size_t>(parent[i]);
      worldX[i] = a[p] * x[i] + b[p] * y[i] + worldX[p];
      worldY[i] = c[p] * x[i] + d[p] * y[i] + worldY[p];
      a[i] = a[p] * la + b[p] * lc;
      b[i] = a[p] * lb + b[p] * ld;
      c[i] = c[p] * la + d[p] * lc;
      d[i] = c[p] * lb + d[p] * ld;
    }
  }
  double lastWorldX() const { return worldX.back(); }
};

}  // namespace

int main() {
  harness::Harness h;
  engine::setLogToStderr(false);
  const std::string atlasText = generatedAtlas(), json = generatedSkeleton();

  // Loading (parse and build) against a plain parse of the same text into a JSON tree.
  constexpr int kLoads = 20;
  std::shared_ptr<const skeleton::SkeletonData> data;
  size_t treeSize = 0;
  bench::Pair load = bench::interleaved(
      5,
      [&] {
        for (int i = 0; i < kLoads; ++i) {
          data = skeleton::SkeletonData::parse(
              json, skeleton::Atlas::parse(atlasText, "", "gen.atlas"), 1, "gen.json");
        }
      },
      [&] {
        for (int i = 0; i < kLoads; ++i) treeSize += nlohmann::json::parse(json).size();
      });
  double loadSeconds = load.ours / kLoads;
  if (!data) {
    std::fprintf(stderr, "the generated skeleton did not load\n");
    return 1;
  }

  // Skeleton nodes on the shared data, each playing one of the animations, updated as the
  // scheduler updates them every frame.
  constexpr int kInstances = 100, kFrames = 600;
  std::vector<engine::RefPtr<skeleton::SkeletonAnimation>> nodes;
  for (int i = 0; i < kInstances; ++i) {
    nodes.emplace_back(skeleton::SkeletonAnimation::createWithData(data));
    nodes.back()->setAnimation(0, "anim" + std::to_string(i % kAnimations), true);
  }
  double checksum = 0;
  Clock::time_point start = Clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    for (const auto& node : nodes) {
      node->update(1.0f / 60);
      checksum += node->getSkeleton()->bones().back().worldX;
    }
  }
  double nodeSeconds = secondsSince(start) / (kInstances * kFrames);

  // The pose update against the same bones posed by a plain float loop, taking turns.
  constexpr int kUpdates = 20000;
  skeleton::Skeleton& pose = *nodes.front()->getSkeleton();
  PlainBones plain(pose);
  bench::Pair best = bench::interleaved(
      5,
      [&] {
        for (int i = 0; i < kUpdates; ++i) {
          pose.bones().front().rotation = static_cast<float>(i % 360);
          pose.updateWorldTransform();
          checksum += pose.bones().back().worldX;
        }
      },
      [&] {
        for (int i = 0; i < kUpdates; ++i) {
          plain.rotation.front() = static_cast<float>(i % 360);
          plain.update();
          checksum += plain.lastWorldX();
        }
      });
  double poseSeconds = best.ours, plainSeconds = best.reference;

  std::printf(
      "skeleton load (%d bones, %d slots, %d animations, %zu bytes of JSON): %.1f us, a plain "
      "JSON parse %.1f us (%zu)\n",
      kBones, kSlots, kAnimations, json.size(), loadSeconds * 1e6, load.reference / kLoads * 1e6,
      treeSize);
  std::printf("node update (tracks, timelines, world transform): %.2f us (%d nodes, %d frames)\n",
              nodeSeconds * 1e6, kInstances, kFrames);
  // Both last posed the same rotation: their last bones should sit in one place.
  std::printf("last bone at x %.3f, with a plain float loop %.3f\n", pose.bones().back().worldX,
              plain.lastWorldX());
  std::printf("pose update %.3f us, with a plain float loop %.3f us (checksum %.1f)\n",
              poseSeconds / kUpdates * 1e6, plainSeconds / kUpdates * 1e6, checksum);
  bench::printRatio("skeleton_load", load.ours, load.reference);
  bench::printRatio("skeleton_pose", poseSeconds, plainSeconds);
  return 0;
}
