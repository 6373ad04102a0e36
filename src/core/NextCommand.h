#pragma once
#include <QObject>

#include <functional>

namespace tovak {

// Runs f when the operator's next command can begin: once the event loop that runs the
// present command turns again. A box shown meanwhile runs a loop of its own; that loop does
// not count, so what the present command does after the box still belongs to it.
void atNextCommand(QObject* context, std::function<void()> f);

}  // namespace tovak
