#pragma once

// The open dialog of layout files: Qt's own file dialog with a pane beside the list that shows
// the card stored in the head of the current ".bzr" file (empty for anything else).

#include <QFileDialog>
#include <QImage>
#include <QString>

class QLabel;

// The preview stored in the layout file FileName as a picture; a null picture when the file
// cannot be read or holds none.
QImage LayoutFilePreview(const QString &FileName);

class TLayoutOpenDialog : public QFileDialog
{
public:
    TLayoutOpenDialog(QWidget *Parent, const QString &Caption, const QString &Folder);

    // Shows the preview of FileName, or clears the pane.
    void ShowPreview(const QString &FileName);
    QLabel *PreviewPane() const { return FPreview; }

private:
    QLabel *FPreview;
};
