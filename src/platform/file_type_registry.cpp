#include "platform/file_type_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <mutex>

#include "core/atomic_file.h"
#include "core/program_folder.h"

namespace tulm::platform {
namespace {

QString baseDir(const char* variable, const QString& fallback) {
  const QString value = qEnvironmentVariable(variable);
  return QDir::isAbsolutePath(value) ? value : QDir::homePath() + "/" + fallback;
}

QString dataHome() { return baseDir("XDG_DATA_HOME", ".local/share"); }
QString configHome() { return baseDir("XDG_CONFIG_HOME", ".config"); }

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  return writeFileAtomically(path, text.toUtf8());
}

// The package of MIME types this program adds for extensions the desktop does not know: type -> (comment, globs).
struct OwnType {
  QString comment;
  QStringList globs;
};
const char* kPackageName = "tulm-commander.xml";

QMap<QString, OwnType> readPackage(const QString& path) {
  QMap<QString, OwnType> types;
  QXmlStreamReader xml(readAll(path));
  QString current;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"mime-type") {
      current = xml.attributes().value("type").toString();
      types[current];
    } else if (xml.isStartElement() && xml.name() == u"comment" && !current.isEmpty()) {
      types[current].comment = xml.readElementText();
    } else if (xml.isStartElement() && xml.name() == u"glob" && !current.isEmpty()) {
      types[current].globs << xml.attributes().value("pattern").toString();
    }
  }
  return types;
}

QString writePackageText(const QMap<QString, OwnType>& types) {
  QString out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("mime-info");
  xml.writeDefaultNamespace("http://www.freedesktop.org/standards/shared-mime-info");
  for (auto it = types.begin(); it != types.end(); ++it) {
    xml.writeStartElement("mime-type");
    xml.writeAttribute("type", it.key());
    xml.writeTextElement("comment", it->comment);
    for (const QString& glob : it->globs) {
      xml.writeEmptyElement("glob");
      xml.writeAttribute("pattern", glob);
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

// The MIME types the desktop already gives files of this extension; none for an extension it does not know.
QStringList knownMimeTypes(const QString& dotExtension) {
  QStringList out;
  QMimeDatabase db;
  for (const QMimeType& t : db.mimeTypesForFileName("file" + dotExtension.toLower()))
    if (!t.isDefault()) out << t.name();
  return out;
}

// Reads "Key=a;b;" of one section of a key file; an ini reader would rewrite the whole file, so this keeps lines.
struct KeyFile {
  QStringList lines;

  static KeyFile read(const QString& path) {
    KeyFile k;
    const QString text = QString::fromUtf8(readAll(path));
    if (!text.isEmpty()) k.lines = text.split('\n');
    while (!k.lines.isEmpty() && k.lines.last().isEmpty()) k.lines.removeLast();
    return k;
  }

  // Index range [first, end) of a section's body, or first = -1.
  std::pair<int, int> section(const QString& name) const {
    const QString header = "[" + name + "]";
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
      if (first < 0 && lines[i].trimmed() == header) {
        first = i + 1;
      } else if (first >= 0 && lines[i].trimmed().startsWith('[')) {
        return {first, i};
      }
    }
    return {first, int(lines.size())};
  }

  QString value(const QString& sectionName, const QString& key) const {
    auto [first, end] = section(sectionName);
    for (int i = first; first >= 0 && i < end; ++i)
      if (lines[i].section('=', 0, 0).trimmed() == key) return lines[i].section('=', 1);
    return {};
  }

  void setValue(const QString& sectionName, const QString& key, const QString& value) {
    auto [first, end] = section(sectionName);
    if (first < 0) {
      if (!lines.isEmpty()) lines << QString();
      lines << "[" + sectionName + "]";
      lines << key + "=" + value;
      return;
    }
    for (int i = first; i < end; ++i) {
      if (lines[i].section('=', 0, 0).trimmed() == key) {
        lines[i] = key + "=" + value;
        return;
      }
    }
    int at = end;
    while (at > first && lines[at - 1].trimmed().isEmpty()) --at;
    lines.insert(at, key + "=" + value);
  }

  QString text() const { return lines.join('\n') + '\n'; }
};

// "a;b;" with item first, without duplicates.
QString listWithFirst(const QString& existing, const QString& item) {
  QStringList items{item};
  for (const QString& e : existing.split(';', Qt::SkipEmptyParts))
    if (e.trimmed() != item) items << e.trimmed();
  return items.join(';') + ';';
}

QString listWith(const QString& existing, const QStringList& add) {
  QStringList items = existing.split(';', Qt::SkipEmptyParts);
  for (const QString& a : add)
    if (!items.contains(a)) items << a;
  return items.join(';') + ';';
}

class DesktopFileTypeRegistry : public FileTypeRegistry {
 public:
  bool createAssociation(const QString& description, const QString& progId, int iconNumber, const QString& exePath,
                         const QString& dotExtension) override {
    const QString exec = desktopExecLine(exePath);
    if (exec.isEmpty() || progId.contains('/') || dotExtension.size() < 2) return false;
    // The files are read, changed and written whole, and registrations may run on several threads at once.
    std::lock_guard lock(writing_);
    bool ok = true;

    QStringList mimeTypes = knownMimeTypes(dotExtension);
    if (mimeTypes.isEmpty()) {
      const QString type = ownMimeTypeFor(dotExtension);
      ok = addOwnMimeType(type, description, dotExtension) && ok;
      mimeTypes << type;
    }

    const QString icon = programFolder() + "/data/ico" + QString::number(iconNumber) + ".ico";
    const QString desktopFile = progId + ".desktop";
    const QString entryPath = dataHome() + "/applications/" + desktopFile;
    KeyFile entry = KeyFile::read(entryPath);
    const QString section = "Desktop Entry";
    entry.setValue(section, "Type", "Application");
    entry.setValue(section, "Name", "Tulm commander 2.0");
    entry.setValue(section, "Comment", escapeValue(description));
    entry.setValue(section, "Exec", exec);
    entry.setValue(section, "Icon", escapeValue(icon));
    entry.setValue(section, "Terminal", "false");
    entry.setValue(section, "NoDisplay", "true");
    entry.setValue(section, "MimeType", listWith(entry.value(section, "MimeType"), mimeTypes));
    ok = writeText(entryPath, entry.text()) && ok;

    const QString listPath = configHome() + "/mimeapps.list";
    KeyFile apps = KeyFile::read(listPath);
    for (const QString& type : mimeTypes) {
      apps.setValue("Default Applications", type, desktopFile + ";");
      apps.setValue("Added Associations", type, listWithFirst(apps.value("Added Associations", type), desktopFile));
    }
    ok = writeText(listPath, apps.text()) && ok;
    return ok;
  }

  bool hasAssociation(const QString& progId, const QString& exePath, const QString& dotExtension) override {
    std::lock_guard lock(writing_);
    const QString desktopFile = progId + ".desktop";
    const KeyFile entry = KeyFile::read(dataHome() + "/applications/" + desktopFile);
    const QString section = "Desktop Entry";
    if (entry.value(section, "Exec") != desktopExecLine(exePath)) return false;
    QStringList mimeTypes = knownMimeTypes(dotExtension);
    if (mimeTypes.isEmpty()) mimeTypes << ownMimeTypeFor(dotExtension);
    const QStringList listed = entry.value(section, "MimeType").split(';', Qt::SkipEmptyParts);
    const KeyFile apps = KeyFile::read(configHome() + "/mimeapps.list");
    return std::all_of(mimeTypes.begin(), mimeTypes.end(), [&](const QString& type) {
      return listed.contains(type) && apps.value("Default Applications", type) == desktopFile + ";";
    });
  }

 private:
  std::mutex writing_;

  static QString escapeValue(QString v) {
    v.replace('\\', "\\\\");
    v.replace('\n', "\\n");
    v.replace('\t', "\\t");
    v.replace('\r', "\\r");
    return v;
  }

  static bool addOwnMimeType(const QString& type, const QString& description, const QString& dotExtension) {
    const QString mimeRoot = dataHome() + "/mime";
    const QString packagePath = mimeRoot + "/packages/" + kPackageName;
    QMap<QString, OwnType> types = readPackage(packagePath);
    OwnType& own = types[type];
    own.comment = description;
    const QString glob = "*" + dotExtension.toLower();
    if (!own.globs.contains(glob)) own.globs << glob;
    if (!writeText(packagePath, writePackageText(types))) return false;
    const QString updater = QStandardPaths::findExecutable("update-mime-database");
    if (updater.isEmpty()) return true;
    QProcess p;
    p.start(updater, {mimeRoot});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
};

}  // namespace

QString desktopExecLine(const QString& program) {
  for (QChar c : program)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return {};
  // Inside double quotes a desktop entry treats ", `, $ and \ specially; each gets a backslash.
  QString quoted;
  for (QChar c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted.replace('%', "%%");
  // The Exec value is itself a string value, whose backslashes are escaped once more.
  quoted.replace('\\', "\\\\");
  return "\"" + quoted + "\" %f";
}

QString ownMimeTypeFor(const QString& dotExtension) {
  QString name;
  for (QChar c : dotExtension.mid(1).toLower())
    name += (c.isLetterOrNumber() && c.unicode() < 128) || c == '+' || c == '-' ? c : QChar('_');
  return "application/x-tulm-" + name;
}

}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::FileTypeRegistry, tulm::platform::DesktopFileTypeRegistry)
