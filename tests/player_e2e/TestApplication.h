#pragma once

namespace palvina::e2e {

// One Qt application object for the test program (rendering notices, owning bus names), on
// the display the tests run on; made on first use and kept to the end of the process.
void EnsureTestApplication();

} // namespace palvina::e2e
