#pragma once

namespace tovak::app {

// A desktop session that names no XDG_RUNTIME_DIR gets one before Qt starts: the folder Qt
// would fall back on (runtime-<user> in the temporary folder), made private to the user, so
// that the start shows no warning about it. A name already set is left as it is.
void provideRuntimeFolder();

}  // namespace tovak::app
