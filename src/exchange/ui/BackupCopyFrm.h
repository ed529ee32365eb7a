#pragma once

#include <QDialog>

class TExtProgressBar;
class TInfoLabel;
class TWin7Animate;

// The progress window of a backup or restore: the copy animation, a smooth bar and the lines
// "Quelle:" and "Ziel:".
class TFrmBackupCopy : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmBackupCopy(QWidget *Owner = nullptr);

    bool Restore = false;
    TInfoLabel *LbQuelle;
    TInfoLabel *LbZiel;
    TWin7Animate *Animate1;
    TExtProgressBar *ProgressBar1;

    void ZeigeBackup(const QString &Ziel);
    void ZeigeRestore(const QString &Quelle);
    void Start();
    void Pause();

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    void Zeige(const QString &Caption, TInfoLabel *Fixed, TInfoLabel *Moving, const QString &Text);
};
