/*
 * Keeps a pointer to the installed progress line and sends progress through it; the pointer never
 * becomes null, so callers need no check.
 */
#include "ProgressLine.h"

#include "Filer.h"

#include <algorithm>
#include <climits>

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

void ShowReadPosition(const TReader &Reader)
{
    // PaintLine takes 32 bits, so a position beyond INT32_MAX is capped there instead of wrapping.
    ProgressLine().PaintLine(static_cast<int32_t>(std::min<int64_t>(Reader.Position(), INT32_MAX)));
}
