#pragma once

// Edits the update settings: the search interval and the download folder; shows the last search.

#include <QDate>
#include <QDialog>

class QLabel;
class TUpdateIntervalBox;

class TDlgProgUpdateEinst : public QDialog
{
public:
    explicit TDlgProgUpdateEinst(QWidget *Parent = nullptr);
    static void Execute();

    // "Noch nie", "Heute", "Gestern" or the date in the user's short format.
    static QString LastSearchText(const QDate &LastSearch, const QDate &Today);

    void Setup(const QDate &Today);
    // "Übernehmen".
    void Apply();
    void BtnVerzeichnisClick();

    TUpdateIntervalBox *IntervalBox() const { return FInterval; }
    QLabel *LastSearchLabel() const { return FLbLast; }
    QLabel *FolderLabel() const { return FLbFolder; }

private:
    TUpdateIntervalBox *FInterval;
    QLabel *FLbLast;
    QLabel *FLbFolder;
    QString FFolder;
};
