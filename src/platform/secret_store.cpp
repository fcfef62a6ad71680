// The secret store's real backend: libsecret, opened on first use, its calls bounded by a timeout.
#include "platform/secret_store.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "core/shared_library.h"

namespace tulm::platform {
namespace {

// libsecret and GLib are not needed to build: the few types and functions used are declared here, as their
// stable C interface has them.
extern "C" {
struct SecretSchema;
struct GCancellable;
struct GError {
  std::uint32_t domain;
  int code;
  char* message;
};
}

struct SecretApi {
  SecretSchema* (*schema_new)(const char* name, int flags, ...) = nullptr;
  int (*password_store_sync)(const SecretSchema*, const char* collection, const char* label, const char* password,
                             GCancellable*, GError**, ...) = nullptr;
  char* (*password_lookup_sync)(const SecretSchema*, GCancellable*, GError**, ...) = nullptr;
  int (*password_clear_sync)(const SecretSchema*, GCancellable*, GError**, ...) = nullptr;
  void (*password_free)(char*) = nullptr;
  GCancellable* (*cancellable_new)() = nullptr;
  void (*cancellable_cancel)(GCancellable*) = nullptr;
  void (*object_unref)(void*) = nullptr;
  void (*error_free)(GError*) = nullptr;
  SecretSchema* schema = nullptr;
};

constexpr const char* kSecretLibraryFile = "libsecret-1.so.0";
constexpr int kSchemaNone = 0;
constexpr int kAttributeString = 0;
// The one attribute an entry is found by; the schema's name keeps it apart from other programs' entries.
constexpr const char* kKeyAttribute = "key";
constexpr const char* kDefaultCollection = "default";

const SecretApi* secretLibrary(QString* error) {
  static OpenedOnce<SecretApi> library;
  return library.get(error, [](std::optional<SecretApi>& api, QString& failure) {
    const QByteArray file = libraryFile("TULM_SECRET_LIBRARY", kSecretLibraryFile);
    api = loadLibraryApi<SecretApi>(
        file.constData(), QStringLiteral("libsecret"), &failure, [](SecretApi& a, void* handle, QStringList& missing) {
          auto find = [&](auto& slot, const char* name) {
            slot =
                reinterpret_cast<std::remove_reference_t<decltype(slot)>>(findLibraryFunction(handle, name, missing));
          };
          find(a.schema_new, "secret_schema_new");
          find(a.password_store_sync, "secret_password_store_sync");
          find(a.password_lookup_sync, "secret_password_lookup_sync");
          find(a.password_clear_sync, "secret_password_clear_sync");
          find(a.password_free, "secret_password_free");
          // GLib's, found through libsecret's own dependencies.
          find(a.cancellable_new, "g_cancellable_new");
          find(a.cancellable_cancel, "g_cancellable_cancel");
          find(a.object_unref, "g_object_unref");
          find(a.error_free, "g_error_free");
        });
    if (api) {
      api->schema = api->schema_new("org.tulmcommander.Secret", kSchemaNone, kKeyAttribute, kAttributeString,
                                    static_cast<const char*>(nullptr));
      if (!api->schema) {
        api.reset();
        failure = libraryLoadError(QStringLiteral("libsecret"), file.constData(), QStringLiteral("no schema"));
      }
    }
  });
}

class LibsecretStore : public SecretStore {
 public:
  explicit LibsecretStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

  Answer lookup(const QString& key) override {
    return call([&](const SecretApi& api, GCancellable* cancel, GError** error) {
      const QByteArray k = key.toUtf8();
      char* found = api.password_lookup_sync(api.schema, cancel, error, kKeyAttribute, k.constData(),
                                             static_cast<const char*>(nullptr));
      Answer answer;
      if (found) {
        answer.status = Status::Found;
        answer.secret = QString::fromUtf8(found);
        api.password_free(found);  // libsecret wipes it before freeing
      } else {
        answer.status = Status::NotFound;
      }
      return answer;
    });
  }

  Answer store(const QString& key, const QString& label, const QString& secret) override {
    return call([&](const SecretApi& api, GCancellable* cancel, GError** error) {
      const QByteArray k = key.toUtf8(), l = label.toUtf8(), s = secret.toUtf8();
      api.password_store_sync(api.schema, kDefaultCollection, l.constData(), s.constData(), cancel, error,
                              kKeyAttribute, k.constData(), static_cast<const char*>(nullptr));
      return Answer{Status::Done, {}, {}};
    });
  }

  Answer remove(const QString& key) override {
    return call([&](const SecretApi& api, GCancellable* cancel, GError** error) {
      const QByteArray k = key.toUtf8();
      // False without an error only says there was nothing to delete.
      api.password_clear_sync(api.schema, cancel, error, kKeyAttribute, k.constData(),
                              static_cast<const char*>(nullptr));
      return Answer{Status::Done, {}, {}};
    });
  }

 private:
  // Runs one libsecret call on this thread; a watcher cancels it when the timeout passes, so a store that never
  // answers (a hung service, an unlock prompt nobody sees) cannot hold the worker for good. Any error makes the
  // answer Unavailable.
  template <class Call>
  Answer call(Call&& run) {
    QString loadError;
    const SecretApi* api = secretLibrary(&loadError);
    if (!api) return Answer{Status::Unavailable, {}, loadError};
    GCancellable* cancel = api->cancellable_new();
    std::mutex m;
    std::condition_variable finished;
    bool done = false;
    bool timedOut = false;
    std::thread watcher([&] {
      std::unique_lock lock(m);
      if (!finished.wait_for(lock, timeout_, [&] { return done; })) {
        timedOut = true;
        api->cancellable_cancel(cancel);
      }
    });
    GError* error = nullptr;
    Answer answer = run(*api, cancel, &error);
    {
      std::lock_guard lock(m);
      done = true;
    }
    finished.notify_one();
    watcher.join();
    api->object_unref(cancel);
    if (error) {
      answer = Answer{Status::Unavailable,
                      {},
                      timedOut ? QStringLiteral("no answer in time")
                               : QString::fromUtf8(error->message ? error->message : "failed")};
      api->error_free(error);
    }
    return answer;
  }

  std::chrono::milliseconds timeout_;
};

}  // namespace

std::unique_ptr<SecretStore> desktopSecretStore(std::chrono::milliseconds timeout) {
  return std::make_unique<LibsecretStore>(timeout);
}

namespace {
class DesktopSecretStore : public LibsecretStore {
 public:
  DesktopSecretStore() : LibsecretStore(std::chrono::seconds(10)) {}
};
}  // namespace

}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::SecretStore, tulm::platform::DesktopSecretStore)
