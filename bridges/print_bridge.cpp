// Printers and the print dialog over Qt PrintSupport (ui/print_support.h), loaded with the first print.
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/bridge_library.h"
#include "ui/print_support.h"

namespace {

class Target final : public tulm::ui::PrintTarget {
 public:
  explicit Target(bool highResolution)
      : printer_(highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution) {}

  QPagedPaintDevice& device() override { return printer_; }
  void setDocName(const QString& name) override { printer_.setDocName(name); }
  QString docName() const override { return printer_.docName(); }
  void setFullPage(bool full) override { printer_.setFullPage(full); }
  int resolution() const override { return printer_.resolution(); }
  void printToPdf(const QString& file) override {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(file);
  }
  bool failed() const override {
    return printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted;
  }
  QString where() const override {
    return printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
  }
  QPrinter& printer() { return printer_; }

 private:
  QPrinter printer_;
};

class Support final : public tulm::ui::PrintSupport {
 public:
  std::unique_ptr<tulm::ui::PrintTarget> printer(bool highResolution) override {
    return std::make_unique<Target>(highResolution);
  }
  bool hasDefaultPrinter() override { return !QPrinterInfo::defaultPrinterName().isEmpty(); }
  bool ask(tulm::ui::PrintTarget& target, QWidget* parent, const QString& dialogName) override {
    QPrintDialog dialog(&static_cast<Target&>(target).printer(), parent);
    dialog.setObjectName(dialogName);
    return dialog.exec() == QDialog::Accepted;
  }
};

}  // namespace

TULM_BRIDGE_FACTORY(tulm_print_bridge, tulm::ui::PrintSupport, Support)
