// Opening the program's bridges: the folder they are looked for in, and each way one can fail, with its reason.
#include "core/bridge_library.h"

#include <gtest/gtest.h>

#include "comm/serial_link.h"

namespace tulm {
namespace {

TEST(BridgeLibrary, OpensTheBridgeOfThisVersionAndSaysWhyItCannotOpenAnother) {
  const QString folder = bridgeFolder();
  ASSERT_EQ(folder, qEnvironmentVariable("TULM_BRIDGE_DIR"));
  const QString file = folder + "/tulm_serial.so";
  struct Case {
    const char* file;
    const char* factory;
    int version;
    QString error;  // empty: opened
  };
  const Case cases[] = {
      {"tulm_serial.so", "tulm_serial_bridge", comm::SerialLink::kBridge.version, {}},
      {"tulm_serial.so", "tulm_serial_bridge", comm::SerialLink::kBridge.version + 1,
       "Cannot load the bridge (" + file + "): another version"},
      {"tulm_serial.so", "tulm_absent_bridge", 1, "Cannot load the bridge (" + file + "): no tulm_absent_bridge"},
      {"tulm_absent.so", "tulm_absent_bridge", 1, "Cannot load the bridge (" + folder + "/tulm_absent.so): "},
  };
  for (const Case& c : cases) {
    QString error;
    void* made = openBridge("the bridge", c.file, c.factory, c.version, &error);
    EXPECT_EQ(made != nullptr, c.error.isEmpty()) << c.file << " " << c.version;
    EXPECT_TRUE(c.error.isEmpty() ? error.isEmpty() : error.startsWith(c.error)) << error.toStdString();
  }
}

}  // namespace
}  // namespace tulm
