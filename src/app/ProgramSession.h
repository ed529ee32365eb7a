#pragma once

// Starts the program-wide services in the order they depend on each other and stops them in
// reverse, also when start-up fails half-way. Made after the application object, freed before it.
class TProgramSession {
public:
  TProgramSession();
  ~TProgramSession();
  TProgramSession(const TProgramSession &) = delete;
  TProgramSession &operator=(const TProgramSession &) = delete;

private:
  void Stop();
  int FStarted = 0;
};
