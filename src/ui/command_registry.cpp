// The program's commands by typed id.
#include "ui/command_registry.h"

namespace tulm {

bool CommandRegistry::run(CommandId id) const {
  prepare();
  auto it = actions_.find(id);
  if (it == actions_.end() || !it->second) return false;
  it->second();
  return true;
}

bool CommandRegistry::runForPanel(CommandId id, int side) const {
  prepare();
  auto it = panelActions_.find(id);
  if (it == panelActions_.end() || !it->second) return false;
  it->second(side);
  return true;
}

}  // namespace tulm
