#pragma once
// Tests that need a real window run themselves again under xvfb-run, so that they need no desktop and
// never open a window on one.
#include <functional>
#include <string>

namespace testsupport {

// Runs `body` in a window-capable process: this one when it is the copy started on the virtual display
// (or, without xvfb-run, when a display is set), else a copy of this test binary under xvfb-run that
// runs only `testName` ("Suite.Name"), whose exit status is expected to be 0. Skips the test when no
// display can be had.
void RunOnVirtualDisplay(const std::string& testName, const std::function<void()>& body);

}  // namespace testsupport
