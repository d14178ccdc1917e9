// QuietStderr: while it lives, the process's standard error goes nowhere. Sound libraries below SDL
// (ALSA) print their own lines when there is no sound device; what went wrong is reported once
// through SDL's error text instead. Only for short calls on the main thread at start-up.
#pragma once

namespace engine {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;  // the original standard error, put back on destruction
};

}  // namespace engine
