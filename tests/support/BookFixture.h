// The base of the book's fixtures (app, install, frame, pages): the engine fixture with the book's
// singletons, class-wide values and hooks reset as well.
#pragma once

#include "tests/support/BookReset.h"
#include "tests/support/EngineFixture.h"

namespace support {

class BookFixture : public EngineFixture {
  protected:
    void resetState() override { resetBook(); }
};

}  // namespace support
