// What the serial chat asks of Qt SerialPort, behind the bridge tulm_serial.so: the serial chat window links no
// Qt SerialPort itself, so a start that does not open a port never loads it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/bridge_library.h"

namespace tulm::comm {

// The line settings, numbered as Qt SerialPort numbers them.
enum class SerialParity { None = 0, Even = 2, Odd = 3, Space = 4, Mark = 5 };
enum class SerialStopBits { One = 1, OneAndHalf = 3, Two = 2 };

// One serial device, opened for reading and writing; event-driven on the thread that made it.
class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Takes the device exclusively (lock file and TIOCEXCL); false when it does not exist or is taken.
  virtual bool open(const QString& device) = 0;
  virtual bool isOpen() const = 0;
  virtual QString device() const = 0;
  virtual void close() = 0;

  virtual void setReadBufferSize(qint64 bytes) = 0;
  virtual qint64 readBufferSize() const = 0;
  // Each setter changes one value of the line settings; false when the port refused it.
  virtual bool setBaudRate(qint32 baud) = 0;
  virtual bool setParity(SerialParity parity) = 0;
  virtual bool setStopBits(SerialStopBits stopBits) = 0;
  virtual bool setDataBits(int bits) = 0;  // 5 to 8
  virtual qint32 baudRate() const = 0;
  virtual SerialParity parity() const = 0;
  virtual SerialStopBits stopBits() const = 0;
  virtual int dataBits() const = 0;

  virtual void write(const QByteArray& bytes) = 0;
  virtual void flush() = 0;
  virtual QByteArray read(qint64 limit) = 0;
  virtual void clearInput() = 0;
};

class SerialLink {
 public:
  static constexpr BridgeName kBridge{"the serial port library", "tulm_serial.so", "tulm_serial_bridge", 1};

  virtual std::unique_ptr<SerialLine> line() = 0;
  // The device paths of the system's serial ports, in the system's order.
  virtual QStringList portPaths() = 0;

 protected:
  ~SerialLink() = default;
};

}  // namespace tulm::comm
