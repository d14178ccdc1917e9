// The book's version, as the build gives it (the project's version in CMakeLists.txt).
#pragma once

/// "1.0.0": for --version and the small print of the cover's info box.
const char* bookVersion();
