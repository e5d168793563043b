/*
 * Checks the option parser from both sides: a full valid command line fills the fields and sets no
 * exit code, while bad input yields a non-zero one.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  const ParsedOptions p =
      ParseOptions({"--scene", "Play", "--data-dir", "/tmp/bw", "--headless", "--frames", "10",
                    "--frame-time", "0.02", "--log-file", "run.log", "--screenshot", "shot.png"});
  // Asserted rather than expected, so that no fields are compared after a refused parse.
  ASSERT_FALSE(p.exitCode);
  EXPECT_EQ(p.options.scene, "Play");
  EXPECT_EQ(p.options.dataDir, "/tmp/bw");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.frames, 10);
  EXPECT_FLOAT_EQ(p.options.frameTime, 0.02f);
  EXPECT_EQ(p.options.logFile, "run.log");
  EXPECT_EQ(p.options.screenshot, "shot.png");
}

TEST(OptionsTest, RejectsWhatItDoesNotKnow) {
  // Covers a negative count, a non-numeric one, an unknown flag and a negative time.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "-3"}, {"--frames", "many"}, {"--no-such-flag"}, {"--frame-time", "-1"}};
  for (const auto& args : bad) {
    EXPECT_TRUE(ParseOptions(args).exitCode.has_value()) << args[0];
    EXPECT_NE(*ParseOptions(args).exitCode, 0) << args[0];
  }
}

}  // namespace
}  // namespace bw::test
