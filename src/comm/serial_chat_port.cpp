// The serial chat's port: which device a port number means, and opening and using it.
#include "comm/serial_chat_port.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "core/bridge_library.h"

namespace tulm {

QStringList serialPortPaths() {
  const QString listed = qEnvironmentVariable("TULM_SERIAL_PORTS");
  QStringList paths;
  if (!listed.isEmpty()) {
    paths = listed.split(QRegularExpression("[:,]"), Qt::SkipEmptyParts);
  } else if (comm::SerialLink* link = bridge<comm::SerialLink>()) {
    paths = link->portPaths();
    // The system's order is not stable from one start to the next; the paths are.
    std::sort(paths.begin(), paths.end());
  }
  return paths.mid(0, 5);
}

TSerial::TSerial(int number) : number_(number) {
  QString error;
  comm::SerialLink* link = bridge<comm::SerialLink>(&error);
  if (!link) throw SerialLibraryMissing(error.toStdString());
  port_ = link->line();
  const QStringList paths = serialPortPaths();
  const QString device = number >= 1 && number <= paths.size() ? paths[number - 1] : QString("COM%1").arg(number);
  if (number < 1 || number > paths.size() || !port_->open(device))
    throw std::runtime_error(("COM " + device + " open error").toStdString());
}

TSerial::~TSerial() {
  if (port_->isOpen()) {
    flush();
    port_->close();
  }
}

void TSerial::setQueues(qint64 input, qint64 output) {
  (void)output;
  port_->setReadBufferSize(input);
}

bool TSerial::setBaudRate(qint32 baud) { return port_->setBaudRate(baud); }
bool TSerial::setParity(comm::SerialParity parity) { return port_->setParity(parity); }
bool TSerial::setStopBits(comm::SerialStopBits stopBits) { return port_->setStopBits(stopBits); }
bool TSerial::setByteSize(int bits) { return port_->setDataBits(bits); }

void TSerial::applyChatSettings() {
  setQueues(16000, 50);
  // Flow control stays as the port had it.
  const bool ok = setBaudRate(9600) && setByteSize(8) && setParity(comm::SerialParity::None) &&
                  setStopBits(comm::SerialStopBits::One);
  if (!ok) throw std::runtime_error(("COM " + device() + " settings error").toStdString());
}

void TSerial::write(const QByteArray& bytes) { port_->write(bytes); }

void TSerial::flush() { port_->flush(); }

QByteArray TSerial::read(qint64 limit) {
  QByteArray bytes = port_->read(limit);
  const qsizetype end = bytes.indexOf('\0');
  return end < 0 ? bytes : bytes.left(end);
}

void TSerial::clearInput() { port_->clearInput(); }

}  // namespace tulm
