#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A start-up routine and the routine that undoes it.
using TServiceStep = std::pair<void (*)(), void (*)()>;

// Runs start-up steps in order and undoes those that ran in reverse: at once when a step
// fails, else on Stop or destruction.
class TServiceSteps
{
public:
    explicit TServiceSteps(std::vector<TServiceStep> Steps);
    ~TServiceSteps();
    TServiceSteps(const TServiceSteps &) = delete;
    TServiceSteps &operator=(const TServiceSteps &) = delete;

    void Stop();

private:
    std::vector<TServiceStep> FSteps;
    std::size_t FStarted = 0;
};

// For steps that have nothing to start or nothing to undo.
void NoServiceStep();
