#include "ProgressLine.h"

#include <gtest/gtest.h>

namespace {
struct CountingLine : IProgressLine
{
    int steps = 0;
    int paints = 0;
    void OneStep() override { ++steps; }
    void PaintLine() override { ++paints; }
};
} // namespace

TEST(ProgressLine, InstalledLineReceivesStepsAndNullRestoresDefault)
{
    CountingLine line;
    SetProgressLine(&line);
    ProgressLine().OneStep();
    ProgressLine().PaintLine();
    SetProgressLine(nullptr);
    ProgressLine().OneStep();
    EXPECT_EQ(line.steps, 1);
    EXPECT_EQ(line.paints, 1);
}
