/*
 * Shows the start dialog: four radio buttons choose how the program begins, and Execute hands the
 * choice back as a number from 0 to 3 through ProgStart. SetLastFile first decides whether the
 * last layout is on offer, then a button is preset and the dialog is centred and run. The window
 * is frameless and paints its own border and shadow; BodyRect leaves the shadow out for painting
 * and centring alike. With tooltip animation on, showEvent grows the window from its middle and
 * done fades it out before the dialog really ends.
 */
#include "CZN_Willkommen.h"

#include "AccelText.h"
#include "CZN_Zentral.h"
#include "ControlColors.h"
#include "FileStuff.h"
#include "Label3D.h"
#include "WindowComposition.h"
#include "ProgramPicture.h"
#include "Zentral.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

// FImage1 has to be initialised before the two labels, which are looked up among its children; the
// order of the members in the class decides that.
TFrmWillkommen::TFrmWillkommen(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FImage1(CreateProgramPicture(this)),
      FLbVersion(FImage1->findChild<TLabel3D *>(QStringLiteral("LbVersion"))),
      FLbHersteller(FImage1->findChild<TLabel3D *>(QStringLiteral("LbHersteller"))),
      FRBLastLayout(new QRadioButton(
          QStringLiteral("... das Programm mit der zuletzt verwendete Layoutdatei starten?"))),
      FRBOldLayout(new QRadioButton(
          QStringLiteral("... eine vorhandene Layoutdatei auswählen und das Programm damit starten?"))),
      FRBNewLayout(
          new QRadioButton(QStringLiteral("... das Programm mit einem neuen (leeren) Layout starten?"))),
      FRBNeuVorlage(new QRadioButton(
          QStringLiteral("... auf Basis einer Visitenkarten-Vorlage ein neues Layout erstellen?"))),
      FBtnStarten(new QPushButton(QStringLiteral("&Starten"))),
      FBtnBeenden(new QPushButton(QStringLiteral("&Beenden"))), FShadow(WindowsComposed())
{
    // Without a compositor a see-through margin would show black instead of the desktop.
    if (FShadow)
        setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(FullTitle());
    setObjectName(QStringLiteral("FrmWillkommen"));
    FRBLastLayout->setObjectName(QStringLiteral("RBLastLayout"));
    FRBOldLayout->setObjectName(QStringLiteral("RBOldLayout"));
    FRBNewLayout->setObjectName(QStringLiteral("RBNewLayout"));
    FRBNeuVorlage->setObjectName(QStringLiteral("RBNeuVorlage"));
    FBtnStarten->setObjectName(QStringLiteral("BtnStarten"));
    FBtnBeenden->setObjectName(QStringLiteral("BtnBeenden"));

    auto *group = new TZovGroupBox(QStringLiteral("Möchten Sie ..."));
    auto *choices = new QVBoxLayout(group);
    for (QRadioButton *rb : {FRBLastLayout, FRBOldLayout, FRBNewLayout, FRBNeuVorlage}) {
        choices->addWidget(rb);
        // A click on a choice starts at once.
        connect(rb, &QRadioButton::clicked, FBtnStarten, &QPushButton::click);
    }
    FBtnStarten->setDefault(true);
    connect(FBtnStarten, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnBeenden, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnStarten);
    buttons->addWidget(FBtnBeenden);
    auto *outer = new QVBoxLayout(this);
    // Inside the one-pixel border and clear of the shadow.
    const int shadow = FShadow ? ShadowSize : 0;
    outer->setContentsMargins(1, 1, 1 + shadow, 11 + shadow);
    outer->addWidget(FImage1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    body->addWidget(group);
    body->addLayout(buttons);
    outer->addLayout(body);
}

namespace {

bool TooltipAnimationOn()
{
    return QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
}

// A rectangle about the window's centre, Part (0 to 1) of its size.
QRect CentrePart(const QRect &Whole, double Part)
{
    // At least one pixel: an empty region counts for Qt as no mask and would show the whole
    // window. Part 0.25 of 400 by 300 gives 100 by 75.
    const int w = std::max(1, static_cast<int>(Whole.width() * Part));
    const int h = std::max(1, static_cast<int>(Whole.height() * Part));
    return QRect(Whole.center().x() - w / 2, Whole.center().y() - h / 2, w, h);
}

} // namespace

void TFrmWillkommen::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FFading = false;
    setWindowOpacity(1.0);
    if (!TooltipAnimationOn())
        return;
    setMask(CentrePart(rect(), 0.0));
    auto *grow = new QVariantAnimation(this);
    grow->setStartValue(0.0);
    grow->setEndValue(1.0);
    grow->setDuration(AnimationMs);
    connect(grow, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &Part) { setMask(CentrePart(rect(), Part.toDouble())); });
    connect(grow, &QVariantAnimation::finished, this, [this] { clearMask(); });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

// Holds back the real QDialog::done until the fade is over, so exec returns only then. FFading
// makes a second close during the fade do nothing, and the first Result stands.
void TFrmWillkommen::done(int Result)
{
    if (FFading)
        return;
    if (!isVisible() || !TooltipAnimationOn()) {
        QDialog::done(Result);
        return;
    }
    FFading = true;
    auto *fade = new QVariantAnimation(this);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(AnimationMs);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &Opacity) { setWindowOpacity(Opacity.toDouble()); });
    connect(fade, &QVariantAnimation::finished, this, [this, Result] {
        QDialog::done(Result);
        FFading = false;
        setWindowOpacity(1.0);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect TFrmWillkommen::BodyRect() const
{
    return FShadow ? rect().adjusted(0, 0, -ShadowSize, -ShadowSize) : rect();
}

void TFrmWillkommen::paintEvent(QPaintEvent *Event)
{
    QDialog::paintEvent(Event);
    QPainter p(this);
    const QRect body = BodyRect();
    if (FShadow) {
        // Layers that shrink towards the middle: darkest along the window, fading outwards.
        const QRect cast = body.translated(ShadowSize, ShadowSize);
        // Each layer is inset one pixel more than the last and adds the same faint black, so a
        // pixel at the shadow's rim is covered once and the next one inwards twice.
        for (int i = 0; i < ShadowSize; ++i)
            p.fillRect(cast.adjusted(i, i, -i, -i), QColor(0, 0, 0, 22));
        // The translucent window gets no background from Qt, so the body is filled here, over the
        // part of the shadow beneath it.
        p.fillRect(body, palette().window());
    }
    p.setPen(QtColor(clWindowFrame));
    p.drawRect(body.adjusted(0, 0, -1, -1));
}

void TFrmWillkommen::SetLastFile(const QString &LastFile)
{
    const bool exists = !LastFile.isEmpty() && QFileInfo(LayoutFileName(LastFile)).isFile();
    FRBLastLayout->setEnabled(exists);
    if (!exists)
        return;
    const QString head = QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei");
    // A name of up to 14 characters stays on the line; a longer one gets its own, cut in the
    // middle to 400 pixels. Escaping comes after the cut, so the escapes are neither measured nor
    // split.
    if (LastFile.size() < 15) {
        FRBLastLayout->setText(head + QStringLiteral(" \"") + EscapeAccel(LastFile) +
                               QStringLiteral("\" starten?"));
        return;
    }
    const QString shortName = FRBLastLayout->fontMetrics().elidedText(LastFile, Qt::ElideMiddle, 400);
    FRBLastLayout->setText(head + u'\n' + u'"' + EscapeAccel(shortName) + QStringLiteral("\" starten?"));
}

bool TFrmWillkommen::Execute(const QString &LastFile, int32_t &ProgStart)
{
    SetLastFile(LastFile);
    int32_t preset = ProgStart;
    // With the last layout disabled, 0 and 3 both become 1. Otherwise a 3, the template choice,
    // falls to the default case below and presets the last layout.
    if (!FRBLastLayout->isEnabled() && preset != 1 && preset != 2)
        preset = 1;
    // setChecked does not emit clicked, so presetting a choice does not trigger the start that a
    // user's click does.
    switch (preset) {
    case 1:
        FRBOldLayout->setChecked(true);
        break;
    case 2:
        FRBNewLayout->setChecked(true);
        break;
    default:
        FRBLastLayout->setChecked(true);
        break;
    }
    adjustSize();
    // Centred by BodyRect and not by rect, so the shadow does not push the visible window off
    // centre. The size has to be settled by adjustSize first.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - BodyRect().center());
    // Cancelling leaves ProgStart as the caller passed it.
    if (exec() != QDialog::Accepted)
        return false;
    // The position in this array is the number handed back, so the order must match the cases
    // above: 1 for the old layout, 2 for the new one.
    const QRadioButton *order[] = {FRBLastLayout, FRBOldLayout, FRBNewLayout, FRBNeuVorlage};
    for (int32_t i = 0; i < 4; ++i)
        if (order[i]->isChecked())
            ProgStart = i;
    return true;
}

bool ExecuteWillkommen(const QString &LastFile, int32_t &ProgStart)
{
    TFrmWillkommen form;
    return form.Execute(LastFile, ProgStart);
}
