#include "ProgressLine.h"

#include <gtest/gtest.h>

namespace {
struct CountingLine : IProgressLine
{
    int steps = 0;
    int paints = 0;
    void OneStep() override { ++steps; }
    void PaintLine(int32_t) override { ++paints; }
};
} // namespace

TEST(ProgressLine, InstalledLineReceivesStepsAndNullRestoresDefault)
{
    CountingLine line;
    SetProgressLine(&line);
    ProgressLine().OneStep();
    ProgressLine().PaintLine(5);
    SetProgressLine(nullptr);
    ProgressLine().OneStep();
    EXPECT_EQ(line.steps, 1);
    EXPECT_EQ(line.paints, 1);
}
