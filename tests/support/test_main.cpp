// Test entry point: one QApplication for the whole executable, offscreen and silent unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Players in tests make no sound on a real device and draw no video unless a test asks for it.
  if (qEnvironmentVariableIsEmpty("TULM_MPV_AO")) qputenv("TULM_MPV_AO", "null");
  if (qEnvironmentVariableIsEmpty("TULM_MPV_VO")) qputenv("TULM_MPV_VO", "null");
  if (qEnvironmentVariableIsEmpty("TULM_BUILD_BIN")) qputenv("TULM_BUILD_BIN", TULM_TEST_BUILD_BIN);
  if (qEnvironmentVariableIsEmpty("TULM_SOURCE_DIR")) qputenv("TULM_SOURCE_DIR", TULM_TEST_SOURCE_DIR);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
