// A fresh temporary program folder (data/, Skins/, Language/) with TULM_HOME pointing at it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tulm::test {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Absolute path of a file or folder inside the program folder, e.g. "data/setup.dat".
  QString path(const QString& relative) const;
  void writeFile(const QString& relative, const QByteArray& bytes) const;
  QByteArray readFile(const QString& relative) const;
  bool exists(const QString& relative) const;
  // Copies the shipped resources (data/, Skins/, Language/) of the build into the folder.
  void installShippedResources() const;

  QTemporaryDir dir_;
  QByteArray oldHome_;
  bool hadHome_ = false;
};

}  // namespace tulm::test
