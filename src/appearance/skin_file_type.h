// Makes the desktop open skin files with this program, once: at start, off the window's thread, when the
// registration is missing or names another copy of the program.
#pragma once

#include <QString>
#include <thread>

namespace tulm::appearance {

class SkinFileTypeRegistration {
 public:
  SkinFileTypeRegistration() = default;
  // Waits for a registration still being written (the desktop's MIME database update can take a while).
  ~SkinFileTypeRegistration();
  SkinFileTypeRegistration(const SkinFileTypeRegistration&) = delete;
  SkinFileTypeRegistration& operator=(const SkinFileTypeRegistration&) = delete;

  void start(const QString& exePath);

 private:
  std::thread worker_;
};

}  // namespace tulm::appearance
