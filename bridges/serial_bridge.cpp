// The serial chat's ports over Qt SerialPort (comm/serial_link.h), loaded when the first port is opened.
#include <QSerialPort>
#include <QSerialPortInfo>

#include "comm/serial_link.h"
#include "core/bridge_library.h"

namespace {

using tulm::comm::SerialParity;
using tulm::comm::SerialStopBits;

static_assert(int(SerialParity::None) == QSerialPort::NoParity && int(SerialParity::Even) == QSerialPort::EvenParity &&
              int(SerialParity::Odd) == QSerialPort::OddParity &&
              int(SerialParity::Space) == QSerialPort::SpaceParity &&
              int(SerialParity::Mark) == QSerialPort::MarkParity);
static_assert(int(SerialStopBits::One) == QSerialPort::OneStop && int(SerialStopBits::Two) == QSerialPort::TwoStop &&
              int(SerialStopBits::OneAndHalf) == QSerialPort::OneAndHalfStop);

class Line final : public tulm::comm::SerialLine {
 public:
  bool open(const QString& device) override {
    port_.setPortName(device);
    return port_.open(QIODevice::ReadWrite);
  }
  bool isOpen() const override { return port_.isOpen(); }
  QString device() const override { return port_.portName(); }
  void close() override { port_.close(); }

  void setReadBufferSize(qint64 bytes) override { port_.setReadBufferSize(bytes); }
  qint64 readBufferSize() const override { return port_.readBufferSize(); }
  bool setBaudRate(qint32 baud) override { return port_.setBaudRate(baud); }
  bool setParity(SerialParity parity) override { return port_.setParity(QSerialPort::Parity(parity)); }
  bool setStopBits(SerialStopBits stopBits) override { return port_.setStopBits(QSerialPort::StopBits(stopBits)); }
  bool setDataBits(int bits) override {
    return bits >= 5 && bits <= 8 && port_.setDataBits(QSerialPort::DataBits(bits));
  }
  qint32 baudRate() const override { return port_.baudRate(); }
  SerialParity parity() const override { return SerialParity(port_.parity()); }
  SerialStopBits stopBits() const override { return SerialStopBits(port_.stopBits()); }
  int dataBits() const override { return port_.dataBits(); }

  void write(const QByteArray& bytes) override { port_.write(bytes); }
  void flush() override { port_.flush(); }
  QByteArray read(qint64 limit) override { return port_.read(limit); }
  void clearInput() override { port_.clear(QSerialPort::Input); }

 private:
  QSerialPort port_;
};

class Link final : public tulm::comm::SerialLink {
 public:
  std::unique_ptr<tulm::comm::SerialLine> line() override { return std::make_unique<Line>(); }
  QStringList portPaths() override {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) paths << info.systemLocation();
    return paths;
  }
};

}  // namespace

TULM_BRIDGE_FACTORY(tulm_serial_bridge, tulm::comm::SerialLink, Link)
