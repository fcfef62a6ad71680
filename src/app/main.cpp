// Program entry: start-up order, then the message loop.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tulm commander 2.0");
  return 0;
}
