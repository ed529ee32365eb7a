#include "FormState.h"

#include "FormPlacement.h"
#include "MyIniFile.h"
#include "MyRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int32_t kMinimized = 1;
constexpr int32_t kMaximized = 2;

template <class ReadInt> TFormState ReadState(const QWidget *form, ReadInt read)
{
    TFormState s;
    s.WinState = read(QStringLiteral("WinState"), 0);
    s.WinLeft = read(QStringLiteral("WinLeft"), -1);
    s.WinTop = read(QStringLiteral("WinTop"), -1);
    s.WinHeight = read(QStringLiteral("WinHeight"), form->height());
    s.WinWidth = read(QStringLiteral("WinWidth"), form->width());
    return s;
}

} // namespace

void ApplyFormState(QWidget *Form, const TFormState &State)
{
    if (!Form)
        return;
    if (State.WinLeft < 0 || State.WinTop < 0) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect desktop = screen->availableGeometry();
            Form->move(desktop.left() + (desktop.width() - Form->width()) / 2,
                       desktop.top() + (desktop.height() - Form->height()) / 2);
        }
        return;
    }
    Form->setWindowState(Qt::WindowNoState);
    Form->setGeometry(ClampToScreens(QRect(State.WinLeft, State.WinTop, State.WinWidth, State.WinHeight)));
    if (State.WinState == kMaximized)
        Form->setWindowState(Qt::WindowMaximized);
}

TFormState CurrentFormState(const QWidget *Form)
{
    TFormState s;
    s.WinState = Form->isMinimized() ? kMinimized : (Form->isMaximized() ? kMaximized : 0);
    const QRect bounds = s.WinState == 0 ? Form->geometry() : Form->normalGeometry();
    s.WinLeft = bounds.left();
    s.WinTop = bounds.top();
    s.WinHeight = bounds.height();
    s.WinWidth = bounds.width();
    return s;
}

void ReadRegFormState(QWidget *Form)
{
    if (!Form)
        return;
    const QString subKey = QStringLiteral("Status\\") + Form->objectName();
    ApplyFormState(Form, ReadState(Form, [&](const QString &name, int32_t def) {
                       return ReadRegInteger(subKey, name, def);
                   }));
}

void ReadFormState(const TMyMemIniFile &Ini, QWidget *Form)
{
    if (!Form)
        return;
    const QString section = Form->objectName();
    ApplyFormState(Form, ReadState(Form, [&](const QString &name, int32_t def) {
                       return Ini.ReadInteger(section, name, def);
                   }));
}

void WriteFormState(TMyMemIniFile &Ini, const QWidget *Form)
{
    if (!Form)
        return;
    const QString section = Form->objectName();
    const TFormState s = CurrentFormState(Form);
    Ini.WriteInteger(section, QStringLiteral("WinState"), s.WinState);
    Ini.WriteInteger(section, QStringLiteral("WinLeft"), s.WinLeft);
    Ini.WriteInteger(section, QStringLiteral("WinTop"), s.WinTop);
    Ini.WriteInteger(section, QStringLiteral("WinHeight"), s.WinHeight);
    Ini.WriteInteger(section, QStringLiteral("WinWidth"), s.WinWidth);
}
