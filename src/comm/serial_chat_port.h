// TSerial: one open serial port of the serial chat, with the chat's line settings, through the serial port
// library (serial_link.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "comm/serial_link.h"

namespace tulm {

// Thrown where the serial port library cannot be loaded; what() says why.
struct SerialLibraryMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The devices behind ports 1 to 5: the first five serial ports of the system by device path, or the paths
// TULM_SERIAL_PORTS lists (separated by ':' or ','). None where the serial port library cannot be loaded.
QStringList serialPortPaths();

class TSerial {
 public:
  // Opens port `number` (1 to 5) for reading and writing, exclusively; throws std::runtime_error with
  // "COM <device> open error" when the port does not exist or cannot be opened; SerialLibraryMissing when the
  // serial port library cannot be loaded.
  explicit TSerial(int number);
  ~TSerial();
  TSerial(const TSerial&) = delete;
  TSerial& operator=(const TSerial&) = delete;

  int number() const { return number_; }
  QString device() const { return port_->device(); }

  // The input queue bounds what waits to be read; the output queue is left to the system, which has no
  // separate setting for it here.
  void setQueues(qint64 input, qint64 output);
  // Each setter changes one value of the line settings; false when the port refused it.
  bool setBaudRate(qint32 baud);
  bool setParity(comm::SerialParity parity);
  bool setStopBits(comm::SerialStopBits stopBits);
  bool setByteSize(int bits);
  qint32 baudRate() const { return port_->baudRate(); }
  comm::SerialParity parity() const { return port_->parity(); }
  comm::SerialStopBits stopBits() const { return port_->stopBits(); }
  int byteSize() const { return port_->dataBits(); }
  qint64 inputQueue() const { return port_->readBufferSize(); }

  // The chat's settings: 9600 baud, 8 data bits, no parity, one stop bit, input queue 16000 bytes.
  void applyChatSettings();

  // Queues the bytes for writing; the port sends them as the event loop runs. Write errors are ignored.
  void write(const QByteArray& bytes);
  // Sends what is still queued, as far as the device takes it without waiting.
  void flush();
  // At most `limit` bytes of what has arrived, up to the first byte 0; never waits.
  QByteArray read(qint64 limit);
  void clearInput();

 private:
  int number_;
  std::unique_ptr<comm::SerialLine> port_;
};

}  // namespace tulm
