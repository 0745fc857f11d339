/*
 * Runs particle emitters made from property lists and looks at what they emit, where the particles
 * lie and what reaches the renderer. Stage sets up a running scene; a test adds an emitter to it
 * and steps time, since emission and ageing advance with the frames. Lists come from fixture
 * files, from the asset pack or from JSON built in place. Tests that use the pack set the search
 * paths of the shared Files instance and clear them again afterwards.
 */
#include "platform/engine/particle_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/property_list.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/texture_cache.h"
#include "tests/harness/capture_backend.h"
#include "tests/harness/harness.h"

namespace {
using engine::ParticleSystem;
using engine::Vec2;

// The folder is a string literal supplied by the build as a macro.
const std::string kFixtures = std::string(ZEN_TEST_FIXTURES) + "/particles/";

// The order of the members matters: the harness is constructed before Scene::create runs in the
// next initializer. The constructor's single step gets the scene running, so an emitter added
// later starts at once.
struct Stage {
  harness::Harness h;
  engine::Scene* scene = engine::Scene::create();
  Stage() {
    engine::Director::instance().runWithScene(scene);
    h.step();
  }
};

// Particles are reported in the emitter's own space, so each is converted with the emitter's
// present transform. That makes the results comparable after the emitter or its parent has moved.
std::vector<Vec2> worldPositions(const ParticleSystem* system) {
  std::vector<Vec2> out;
  system->forEachParticle([&](Vec2 p, float, float, engine::Color4F) {
    out.push_back(system->convertToWorldSpace(p));
  });
  return out;
}

TEST(ParticleSystem, ReadsTheListAndEmitsFromItsFirstFrame) {
  Stage s;
  auto* system = ParticleSystem::create(kFixtures + "burst.plist");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), 20);
  EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
  EXPECT_EQ(system->getTextureFile(), "spark.png");  // not beside the list: as named
  s.scene->addChild(system);
  s.h.step();
  EXPECT_GE(system->getParticleCount(), 1u);
}

TEST(ParticleSystem, AFiniteEmitterRemovesItselfAfterItsLastParticle) {
  Stage s;
  // Held here because the emitter takes itself out of the scene, and the checks after that still
  // read it.
  engine::RefPtr<ParticleSystem> system(ParticleSystem::create(kFixtures + "burst.plist"));
  system->setAutoRemoveOnFinish(true);
  s.scene->addChild(system.get());
  // At 0.6 s the 0.5 s of emission are over, but particles with a life of 1 s remain, so the
  // emitter must still be in the scene.
  s.h.runFor(0.6);
  EXPECT_FALSE(system->isActive());
  EXPECT_GT(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), s.scene);
  s.h.runFor(1.0);  // the last particle, emitted by 0.5 s, lives 1 s
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), nullptr);
}

TEST(ParticleSystem, ResetFiresAgainAndStopEndsEmission) {
  Stage s;
  auto* system = ParticleSystem::create(kFixtures + "endless.plist");
  s.scene->addChild(system);
  s.h.runFor(0.5);
  size_t count = system->getParticleCount();
  EXPECT_GT(count, 5u);
  system->stopSystem();
  s.h.runFor(0.5);
  EXPECT_EQ(system->getParticleCount(), count);  // none new, none dead yet (2 s lives)
  // A reset drops the living particles at once and starts emission anew; the next step brings the
  // first new one.
  system->resetSystem();
  EXPECT_EQ(system->getParticleCount(), 0u);
  s.h.step();
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST(ParticleSystem, PositionTypesWhenTheEmitterAndItsParentMove) {
  struct Case {
    ParticleSystem::PositionType type;
    Vec2 afterEmitterMoves;
    Vec2 afterParentMoves;
  } cases[] = {
      {ParticleSystem::PositionType::Free, {200, 100}, {200, 100}},
      {ParticleSystem::PositionType::Relative, {200, 100}, {200, 150}},
      {ParticleSystem::PositionType::Grouped, {300, 100}, {300, 150}},
  };
  // The parent at (100, 0) and the emitter at (100, 100) put the particle at (200, 100). Moving
  // the emitter by 100 carries only the Grouped one, to x = 300. Raising the parent by 50 carries
  // the Relative and the Grouped one, while the Free one stays.
  for (const auto& c : cases) {
    Stage s;
    engine::Node* parent = engine::Node::create();
    s.scene->addChild(parent);
    parent->setPosition(100, 0);
    auto* system = ParticleSystem::create(kFixtures + "endless.plist");  // speed 0: they stay put
    system->setPositionType(c.type);
    system->setPosition(100, 100);
    parent->addChild(system);
    s.h.step();
    ASSERT_EQ(system->getParticleCount(), 1u);
    system->stopSystem();
    system->setPosition(200, 100);
    // No frame is stepped between the move and this read, so the position has to follow from the
    // transforms alone. An empty result would throw here instead of being read out of bounds.
    Vec2 p = worldPositions(system).at(0);
    EXPECT_NEAR(p.x, c.afterEmitterMoves.x, 1e-3) << static_cast<int>(c.type);
    EXPECT_NEAR(p.y, c.afterEmitterMoves.y, 1e-3) << static_cast<int>(c.type);
    parent->setPosition(100, 50);
    p = worldPositions(system).at(0);
    EXPECT_NEAR(p.x, c.afterParentMoves.x, 1e-3) << static_cast<int>(c.type);
    EXPECT_NEAR(p.y, c.afterParentMoves.y, 1e-3) << static_cast<int>(c.type);
  }
}

TEST(ParticleSystem, BrokenListsAreLoggedAndNeverCrash) {
  Stage s;
  struct Case {
    const char* file;
    bool made;
    const char* logged;
  } cases[] = {
      {"missing.plist", false, "missing asset: "},
      {"truncated.plist", false, "broken property list: "},
      {"no_count.plist", false, "broken particle list: "},
      {"no_texture.plist", true, "particle list without a texture"},
  };
  for (const auto& c : cases) {
    // A capture for each case, so a message logged for an earlier file does not count for this
    // one.
    engine::LogCapture capture;
    auto* system = ParticleSystem::create(kFixtures + c.file);
    EXPECT_EQ(system != nullptr, c.made) << c.file;
    EXPECT_TRUE(capture.contains(c.logged)) << c.file;
    // Only the list without a texture gets this far; the others give no emitter.
    if (system) {
      s.scene->addChild(system);
      s.h.runFor(0.2);  // a list whose lifespan is unreadable emits nothing and goes on
      EXPECT_EQ(system->getParticleCount(), 0u);
    }
  }
}

TEST(ParticleSystem, AHugeParticleCountIsCappedSoAFrameStaysCheap) {
  // The number asked for is a double because a list can hold one that no int can. 1e30 has to be
  // limited before it is converted, as converting it first is undefined. Asking for exactly the
  // limit is no excess and logs nothing.
  const struct {
    double asked;
    int kept;
    bool logged;
  } cases[] = {
      {100000, ParticleSystem::kMaxParticles, true},
      {1e30, ParticleSystem::kMaxParticles, true},
      {ParticleSystem::kMaxParticles, ParticleSystem::kMaxParticles, false},
      {150, 150, false},
  };
  for (const auto& c : cases) {
    Stage s;
    engine::LogCapture log;
    // An endless emitter that would fill all it asks for in its first second.
    nlohmann::json list = {{"maxParticles", c.asked},
                           {"duration", -1},
                           {"particleLifespan", 5},
                           {"emissionRate", 1e9}};
    auto* system = ParticleSystem::createWithDictionary(list);
    ASSERT_NE(system, nullptr) << c.asked;
    EXPECT_EQ(system->getTotalParticles(), c.kept) << c.asked;
    EXPECT_EQ(log.contains("particles; capped at 2000"), c.logged) << c.asked;
    s.scene->addChild(system);
    s.h.runFor(1.0);
    // Particles live 5 s and only 1 s has passed, so none has died and the emitter is full to its
    // limit.
    EXPECT_EQ(system->getParticleCount(), static_cast<size_t>(c.kept)) << c.asked;
  }
}

}  // namespace

namespace {

TEST(ParticleSystem, DrawsEachParticleAsAQuadOfItsTextureWithTheListsBlend) {
  Stage s;
  // Lets the plain file names of the list and of its texture be found in the pack.
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  auto* system = ParticleSystem::create("ViewCmplt_StarParticle.plist");
  ASSERT_NE(system, nullptr);
  system->setPosition(512, 384);
  s.scene->addChild(system);
  s.h.runFor(0.2);
  // Declared before the renderer, whose backend writes into it, so that it is destroyed after it.
  std::vector<harness::CapturedTriangles> draws;
  engine::Renderer renderer(std::make_unique<harness::CaptureBackend>(&draws));
  renderer.render(s.scene, {1024, 768});
  engine::Files::instance().setSearchPaths({});
  size_t vertices = harness::allVertices(draws).size();
  // Two triangles of three vertices make one quad, so 10 particles would give 60 vertices.
  EXPECT_EQ(vertices, system->getParticleCount() * 6);
  ASSERT_FALSE(draws.empty());
  EXPECT_NE(draws[0].texture, nullptr);
}

TEST(ParticleSystem, ATextureNamedOutsideTheAssetFolderIsNeverRead) {
  namespace fs = std::filesystem;
  Stage s;
  fs::path root = fs::temp_directory_path() / ("zen_particles_" + std::to_string(::getpid()));
  fs::create_directories(root / "pack");
  // A real picture is put beside the asset folder, so the refusal below cannot be put down to a
  // file that is not there.
  fs::copy_file(fs::path(ZEN_ASSET_PACK_DIR) / "Particle_Star.png", root / "outside.png",
                fs::copy_options::overwrite_existing);
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  // The list is read while the real pack is the search path; only then is the path narrowed to the
  // empty folder in the temporary directory.
  auto list = engine::loadPropertyList("ViewCmplt_StarParticle.plist");
  ASSERT_TRUE(list);
  engine::Files::instance().setSearchPaths({(root / "pack").string()});
  // Two ways out of the folder: a relative name that climbs, and an absolute path.
  for (const std::string& name : {std::string("../outside.png"), (root / "outside.png").string()}) {
    engine::Files::instance().forgetReportedMissing();
    engine::LogCapture log;
    (*list)["textureFileName"] = name;
    auto* system = ParticleSystem::createWithDictionary(*list);
    // A refused texture does not fail the list: the emitter is still made.
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(log.contains("asset outside the asset folder refused: " + name)) << name;
    EXPECT_EQ(engine::TextureCache::instance().getTextureForKey(name)->getPath(), "") << name;
  }
  engine::Files::instance().setSearchPaths({});
  fs::remove_all(root);
}

// The numbers are doubles, as a list may hold values that fit no integer type. The first row holds
// two usable factors and shows that such a pair reaches the draw call; the other rows must end in
// ordinary alpha blending.
TEST(ParticleSystem, BlendNumbersOutsideTheGlFactorsFallBackToTheDefaultBlend) {
  using engine::BlendFactor;
  struct Case {
    double source, destination;
    engine::BlendFunc drawn;
  } cases[] = {
      {1, 0x304, {BlendFactor::ONE, BlendFactor::DST_ALPHA}},
      {1e30, -1e30, {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA}},
      {0x308, -1, {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA}},
  };
  for (const Case& c : cases) {
    Stage s;
    engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
    auto list = engine::loadPropertyList("ViewCmplt_StarParticle.plist");
    ASSERT_TRUE(list);
    (*list)["blendFuncSource"] = c.source;
    (*list)["blendFuncDestination"] = c.destination;
    auto* system = ParticleSystem::createWithDictionary(*list);
    ASSERT_NE(system, nullptr);
    s.scene->addChild(system);
    s.h.runFor(0.2);
    std::vector<harness::CapturedTriangles> draws;
    engine::Renderer renderer(std::make_unique<harness::CaptureBackend>(&draws));
    renderer.render(s.scene, {1024, 768});
    ASSERT_FALSE(draws.empty()) << c.source;
    // Read from the captured draw call and not from the emitter, so this covers the whole way from
    // the list to the backend.
    EXPECT_EQ(draws[0].blend, c.drawn) << c.source << ", " << c.destination;
  }
}

}  // namespace
