// The skin file type's registration with the desktop, on a thread of its own.
#include "appearance/skin_file_type.h"

#include "platform/file_type_registry.h"
#include "viewers/extension_lists.h"

namespace tulm::appearance {

SkinFileTypeRegistration::~SkinFileTypeRegistration() {
  if (worker_.joinable()) worker_.join();
}

void SkinFileTypeRegistration::start(const QString& exePath) {
  if (worker_.joinable()) return;
  worker_ = std::thread([exePath] {
    const FileTypeEntry type = ExtensionLists::skinFileType();
    platform::FileTypeRegistry& registry = platform::fileTypes();
    if (!registry.hasAssociation(type.progId, exePath, ".EXS"))
      registry.createAssociation(type.description, type.progId, type.iconNumber, exePath, ".EXS");
  });
}

}  // namespace tulm::appearance
