#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// While it lives, the program's visible stay-on-top windows are ordinary windows, so that a
// message shown meanwhile cannot end up hidden behind them; they are restored when it ends.
class TTopMostsLowered
{
public:
    TTopMostsLowered();
    ~TTopMostsLowered();
    TTopMostsLowered(const TTopMostsLowered &) = delete;
    TTopMostsLowered &operator=(const TTopMostsLowered &) = delete;

    qsizetype Count() const { return qsizetype(FLowered.size()); }

private:
    std::vector<QPointer<QWidget>> FLowered;
};
