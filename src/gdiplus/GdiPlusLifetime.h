#pragma once

// Whether the engine has been shut down after running: every start-up has been matched by a
// shut-down. Until the first start-up the engine works, so that it can be used on its own.
namespace gdip {
bool IsShutDown();
} // namespace gdip
