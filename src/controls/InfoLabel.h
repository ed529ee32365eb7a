#pragma once

#include <QLabel>

#include <cstdint>

// White label for values in dialogs: indented, vertically centred, "&" shown as it is, long
// paths shortened in the middle and other long texts at the end.
class TInfoLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TInfoLabel(QWidget *Parent = nullptr);

    int Indent() const { return FIndent; }
    void SetIndent(int V);
    // The caption as a whole number; 0 when it is none.
    int32_t Value() const;
    void SetValue(int32_t V);
    QString Caption() const { return text(); }
    void SetCaption(const QString &V);
    // The field's colour; white from creation on.
    QColor Color() const { return FColor; }
    void SetColor(const QColor &V);
    // Sized to the caption (one line unless WordWrap) and 2 x Indent wider; long texts are then
    // shown whole.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool V);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool V);
    // Fits the height to V in the width less the indents; returns the change of height.
    int AutoSizeText(const QString &V);
    // The caption as it is drawn in the given width.
    QString ShownText(int Width) const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void AdjustBounds();

    int FIndent = 2;
    bool FTransparent = false;
    QColor FColor = Qt::white;
    bool FAutoSize = false;
};
