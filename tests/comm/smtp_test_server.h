// A real SMTP server on loopback for the mail tests: aiosmtpd with STARTTLS (a certificate authority and server
// certificate made here with openssl) and AUTH LOGIN; each accepted message is read back as parsed JSON.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tulm::test {

class SmtpTestServer {
 public:
  static constexpr const char* kUser = "tester";
  static constexpr const char* kPassword = "s3cret";

  // Empty error() when the server runs.
  SmtpTestServer() { start(); }
  ~SmtpTestServer() {
    if (!process_) return;
    process_->closeWriteChannel();  // the server ends when its input closes
    if (!process_->waitForFinished(3000)) process_->kill();
    process_->waitForFinished(1000);
  }

  QString error() const { return error_; }
  int port() const { return port_; }
  QString caFile() const { return file("ca.pem"); }

  // The messages accepted so far, oldest first.
  int messageCount() const { return int(QDir(mailFolder()).entryList({"*.json"}, QDir::Files).size()); }
  QJsonObject message(int index) const {
    QFile f(QDir(mailFolder()).filePath(QStringLiteral("%1.json").arg(index, 4, 10, QLatin1Char('0'))));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }

 private:
  void start() {
    if (!dir_.isValid()) return fail("no temporary folder");
    QDir(dir_.path()).mkpath("mail");
    QFile ext(file("server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) return fail("cannot write server.ext");
    ext.write(
        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
        "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    ext.close();
    const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    if (!openssl(QStringList{"req", "-x509"} + ec +
                 QStringList{"-keyout", file("ca.key"), "-out", caFile(), "-days", "2", "-subj", "/CN=Tulm test CA"}) ||
        !openssl(QStringList{"req"} + ec +
                 QStringList{"-keyout", file("server.key"), "-out", file("server.csr"), "-subj", "/CN=localhost"}) ||
        !openssl({"x509", "-req", "-in", file("server.csr"), "-CA", caFile(), "-CAkey", file("ca.key"),
                  "-CAcreateserial", "-out", file("server.pem"), "-days", "2", "-extfile", file("server.ext")}))
      return fail("openssl could not make the certificates");
    const QString script = qEnvironmentVariable("TULM_SOURCE_DIR") + "/tests/comm/smtp_test_server.py";
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start("/usr/bin/python3",
                    {script, mailFolder(), file("server.pem"), file("server.key"), kUser, kPassword});
    if (!process_->waitForStarted(5000)) return fail("python3 did not start");
    QByteArray line;
    QDeadlineTimer deadline(10000);
    while (!line.contains('\n') && !deadline.hasExpired() && process_->state() == QProcess::Running) {
      process_->waitForReadyRead(200);
      line += process_->readAllStandardOutput();
    }
    port_ = line.trimmed().toInt();
    if (port_ <= 0) fail("the server did not start: " + QString::fromUtf8(process_->readAllStandardError()));
  }
  QString file(const QString& name) const { return dir_.filePath(name); }
  QString mailFolder() const { return dir_.filePath("mail"); }
  bool openssl(const QStringList& arguments) {
    QProcess p;
    p.start("openssl", arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  void fail(const QString& why) { error_ = why; }

  QTemporaryDir dir_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  QString error_;
};

}  // namespace tulm::test
