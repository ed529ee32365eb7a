#pragma once

#include <QFileDialog>

class QFrame;
class QLabel;
class QSlider;
class TInfoLabel;
class TZovGroupBox;

// The pattern of the Index-th file type (from 1) of a filter "description|pattern|...";
// empty when there are fewer types.
QString FilterPattern(const QString &Filter, int Index);

// File save dialog with a JPEG quality slider beside the file list. A typed name without an
// extension gets the one of the chosen file type.
class TZovSaveDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit TZovSaveDialog(QWidget *Parent = nullptr);

    QString Filter() const { return FFilter; }
    void SetFilter(const QString &V);
    // The chosen file type, counted from 1.
    int FilterIndex() const;
    void SetFilterIndex(int V);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString &V);
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString &V) { setWindowTitle(V); }

    // Runs the dialog; on OK JPEGCompression takes the slider's position (1 best .. 100 smallest).
    bool Execute(int &JPEGCompression);

    TZovGroupBox *GroupJPEG() const { return FGBJPEG; }
    QSlider *TrackBar() const { return FTrackBar; }
    TInfoLabel *Faktor() const { return FFaktor; }

private:
    void TypeChanged();
    void UpdateFaktor();

    QFrame *FPnJPEG;
    TZovGroupBox *FGBJPEG;
    QLabel *FInfo;
    QSlider *FTrackBar;
    QLabel *FLabel1;
    QLabel *FLabel2;
    TInfoLabel *FFaktor;
    QString FFilter;
    QStringList FNameFilters;
    QString FFileName;
};
