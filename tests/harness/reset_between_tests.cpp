// Every test starts from a fresh engine, whatever order the tests run in: what one test leaves in
// the process (search paths, caches, back ends, the director's scene) is put back after it.
#include <gtest/gtest.h>

#include "platform/engine/engine_reset.h"

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetEngineState(); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
  return true;
}();

}  // namespace
