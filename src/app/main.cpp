// Program entry: start-up order, then the message loop.
#include "app/guarded_application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  tulm::GuardedApplication app(argc, argv);
  return tulm::runProgram(app);
}
