// What printing asks of Qt PrintSupport, behind the bridge tulm_print.so: the text and picture windows link no
// Qt PrintSupport themselves, so a start that prints nothing never loads it.
#pragma once

#include <QString>
#include <memory>

#include "core/bridge_library.h"

class QPagedPaintDevice;
class QWidget;

namespace tulm::ui {

// Where one print job goes: a printer, or a PDF file. Painted on as a paged device from any one thread at a time.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // The device to paint on; its page layout is the job's paper.
  virtual QPagedPaintDevice& device() = 0;
  virtual void setDocName(const QString& name) = 0;
  virtual QString docName() const = 0;
  // The whole sheet is the page, not the part inside the printer's margins.
  virtual void setFullPage(bool full) = 0;
  virtual int resolution() const = 0;
  // The pages go to this PDF file instead of a printer.
  virtual void printToPdf(const QString& file) = 0;
  // The printer reported an error or the job was called off.
  virtual bool failed() const = 0;
  // Where the pages went: the file, else the printer's name.
  virtual QString where() const = 0;
};

class PrintSupport {
 public:
  static constexpr BridgeName kBridge{"the printing library", "tulm_print.so", "tulm_print_bridge", 1};

  // The system's default printer (nothing picked yet), at the screen's resolution or the printer's own.
  virtual std::unique_ptr<PrintTarget> printer(bool highResolution) = 0;
  virtual bool hasDefaultPrinter() = 0;
  // The system's print dialog for the target (a PDF file among its choices), modal over parent and named
  // dialogName; false when the user called printing off.
  virtual bool ask(PrintTarget& target, QWidget* parent, const QString& dialogName) = 0;

 protected:
  ~PrintSupport() = default;
};

}  // namespace tulm::ui
