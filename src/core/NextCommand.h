#pragma once
#include <QObject>

#include <functional>

namespace tovak {

// Runs f when the operator's next command can begin: the event loop turns again, at any
// level (a screen opened modally by the present command is where the next one is given),
// while no box of the present command is open: what the command does after its box still
// belongs to it.
void atNextCommand(QObject* context, std::function<void()> f);

// Held while a box of the present command runs its own loop.
class CommandBox {
 public:
  CommandBox();
  ~CommandBox();
  CommandBox(const CommandBox&) = delete;
  CommandBox& operator=(const CommandBox&) = delete;
};

}  // namespace tovak
