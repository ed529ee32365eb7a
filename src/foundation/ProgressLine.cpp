#include "ProgressLine.h"

namespace {
class NullProgressLine final : public IProgressLine
{
public:
    void OneStep() override {}
    void PaintLine(int32_t) override {}
};

NullProgressLine nullLine;
IProgressLine *current = &nullLine;
} // namespace

IProgressLine &ProgressLine()
{
    return *current;
}

void SetProgressLine(IProgressLine *line)
{
    current = line ? line : &nullLine;
}
