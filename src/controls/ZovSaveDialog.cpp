/*
 * Builds a Qt save dialog with a JPEG slider panel as an extra grid column, and keeps that panel
 * and the default suffix in step with the chosen file type. SetFilter turns a
 * "description|pattern" string into Qt name filters, whose order gives the index, from 1, that
 * FilterIndex and FilterPattern share. TypeChanged derives the panel's state and the suffix from
 * that index, so it runs after a filter or selection change and again before the dialog opens.
 * Execute carries the compression value to the slider and, on acceptance, back to the caller.
 */
#include "ZovSaveDialog.h"

#include "InfoLabel.h"
#include "ZovPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString DefaultFilter = QStringLiteral(
    "Portable Network Graphics (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg");

QLabel *Caption(QWidget *Parent, const QString &Text)
{
    auto *label = new QLabel(Text, Parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The extension a type's pattern stands for: "*.jpeg" gives "jpeg"; none for "*.*" or "*".
QString PatternSuffix(const QString &Pattern)
{
    // Only the first pattern counts: "*.jpg;*.jpeg" gives "jpg". A suffix that still holds a
    // wildcard is no usable extension and gives none.
    const QString first = Pattern.section(u';', 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    const QString suffix = first.mid(2);
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

} // namespace

QString FilterPattern(const QString &Filter, int Index)
{
    if (Index < 1)
        return {};
    const QStringList parts = Filter.split(u'|');
    // Descriptions and patterns alternate, so type 2 has its pattern at 2 * 2 - 1 = 3. With six
    // parts, type 4 would need part 7 and gives an empty string.
    const qsizetype at = 2 * qsizetype(Index) - 1;
    return at < parts.size() ? parts[at] : QString();
}

TZovSaveDialog::TZovSaveDialog(QWidget *Parent) : QFileDialog(Parent)
{
    // Qt's own dialog has a widget layout that the panel can join below; a native one would not
    // show it.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setSizeGripEnabled(true);

    // Laid out rather than placed, so that the captions fit the font in use.
    FPnJPEG = new QFrame(this);
    FPnJPEG->setMinimumSize(169, 200);
    auto *panelLayout = new QVBoxLayout(FPnJPEG);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    FGBJPEG = new TZovGroupBox(QStringLiteral("JPEG-Datei:"), FPnJPEG);
    panelLayout->addWidget(FGBJPEG);
    panelLayout->addStretch();
    auto *groupLayout = new QVBoxLayout(FGBJPEG);
    FInfo = new QLabel(
        QStringLiteral("Beim Speichern des Bildes als\nJPEG-Grafik kann die Größe\nder Datei und damit "
                       "die Qualität\ndes gespeicherten Bildes\nbeinflusst werden:"),
        FGBJPEG);
    groupLayout->addWidget(FInfo);
    FTrackBar = new QSlider(Qt::Horizontal, FGBJPEG);
    FTrackBar->setRange(1, 100);
    FTrackBar->setPageStep(10);
    FTrackBar->setTickInterval(10);
    FTrackBar->setTickPosition(QSlider::TicksBelow);
    groupLayout->addWidget(FTrackBar);
    auto *captions = new QHBoxLayout;
    FLabel1 = Caption(FGBJPEG, QStringLiteral("Hohe\nQualität\n(Große\nDatei)"));
    FLabel2 = Caption(FGBJPEG, QStringLiteral("Niedrige\nQualität\n(Kleine\nDatei)"));
    FFaktor = new TInfoLabel(FGBJPEG);
    FFaktor->setAlignment(Qt::AlignCenter);
    FFaktor->setFixedHeight(17);
    FFaktor->setMinimumWidth(35);
    FFaktor->SetCaption(QStringLiteral("100 x"));
    captions->addWidget(FLabel1);
    captions->addWidget(FFaktor, 0, Qt::AlignTop);
    captions->addWidget(FLabel2);
    groupLayout->addLayout(captions);
    connect(FTrackBar, &QSlider::valueChanged, this, &TZovSaveDialog::UpdateFaktor);

    // Beside the standard controls, over their full height.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(FPnJPEG, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    connect(this, &QFileDialog::filterSelected, this, &TZovSaveDialog::TypeChanged);
    SetFilter(DefaultFilter);
}

void TZovSaveDialog::SetFilter(const QString &V)
{
    FFilter = V;
    FNameFilters.clear();
    const QStringList parts = V.split(u'|');
    // A last description without a pattern is dropped. "Photos|*.jpg;*.jpeg" becomes the entry
    // "Photos (*.jpg *.jpeg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ');
        // Each description names its own patterns, so one entry tells the types apart.
        FNameFilters << (parts[i].contains(u'(') ? parts[i]
                                                 : parts[i] + QStringLiteral(" (") + pattern + u')');
    }
    setNameFilters(FNameFilters);
    TypeChanged();
}

int TZovSaveDialog::FilterIndex() const
{
    // A selection that is not in the list gives -1 + 1 = 0, for which FilterPattern returns an
    // empty pattern.
    return int(FNameFilters.indexOf(selectedNameFilter())) + 1;
}

void TZovSaveDialog::SetFilterIndex(int V)
{
    if (V >= 1 && V <= FNameFilters.size()) {
        selectNameFilter(FNameFilters[V - 1]);
        TypeChanged();
    }
}

void TZovSaveDialog::SetFileName(const QString &V)
{
    FFileName = V;
    selectFile(V);
}

void TZovSaveDialog::TypeChanged()
{
    const QString pattern = FilterPattern(FFilter, FilterIndex());
    FGBJPEG->SetEnabled(pattern.compare(QLatin1String("*.jpg"), Qt::CaseInsensitive) == 0);
    // Added as the dialog's default suffix, the extension is there before the question whether
    // to replace an existing file.
    setDefaultSuffix(PatternSuffix(pattern));
}

void TZovSaveDialog::UpdateFaktor()
{
    // The display runs against the slider: position 1 shows "100 x", position 100 shows "1 x".
    FFaktor->SetCaption(QStringLiteral("%1 x").arg(101 - FTrackBar->value()));
}

bool TZovSaveDialog::Execute(int &JPEGCompression)
{
    // The slider limits the value to 1..100. It signals only a change, so the label is also
    // refreshed by hand.
    FTrackBar->setValue(JPEGCompression);
    UpdateFaktor();
    FGBJPEG->setTitle(QStringLiteral("JPEG-Datei:"));
    TypeChanged();
    const bool ok = exec() == QDialog::Accepted;
    QToolTip::hideText();
    // On cancel the caller's JPEGCompression and FFileName keep their values.
    if (!ok)
        return false;
    JPEGCompression = FTrackBar->value();
    const QStringList files = selectedFiles();
    FFileName = files.isEmpty() ? QString() : files.first();
    return true;
}
