// Program entry: start-up order, then the message loop.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return tulm::runProgram(app);
}
