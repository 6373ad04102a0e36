#pragma once

namespace tovak {

// After a command waited long enough for the operator to see it (a lock, a silent server),
// the keys and clicks made meanwhile are dropped instead of carried out afterwards: a bet
// typed again during the wait must not be posted twice. Input queued so far is dropped;
// what comes once the queue has been gone through is taken again.
void dropInputMadeSoFar();

// How long a wait must last before its input is dropped: 700 ms. Tests that send input straight
// to a screen, with no pass of an event loop after a command, set it longer.
int noticedWaitMs();
void setNoticedWaitMs(int ms);

}  // namespace tovak
