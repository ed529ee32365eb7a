#include "ExtDlgInput.h"

#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FormPlacement.h"
#include "LineBreaks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

int WidestLine(const QFontMetrics &Metrics, const QString &Text)
{
    int widest = 0;
    for (const QString &line : Text.split(u'\n'))
        widest = std::max(widest, Metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

TDlgForm::TDlgForm(const QString &Caption, const QString &Prompt, const QString &Value, int MaxLength,
                   int MinWidth, bool YesNo)
    : QDialog(MainForm(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DlgForm"));
    setWindowTitle(Caption);
    if (QWidget *active = QApplication::activeWindow())
        setFont(active->font());
    const QFontMetrics fm(font());

    int clientWidth = std::max({MinWidth, fm.horizontalAdvance(Caption) + 70, 250});
    const QString prompt = WithLineFeeds(Prompt);
    clientWidth = std::max(clientWidth, WidestLine(fm, prompt) + 20);

    FPrompt = new QLabel(prompt, this);
    FPrompt->setObjectName(QStringLiteral("Prompt"));
    FPrompt->setWordWrap(true);
    FPrompt->move(8, 8);
    FPrompt->setFixedWidth(clientWidth - 16);
    FPrompt->setFixedHeight(FPrompt->heightForWidth(clientWidth - 16));

    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("Edit"));
    FEdit->setFont(QFont(QStringLiteral("Arial"), 10));
    FEdit->setMaxLength(MaxLength > 0 ? MaxLength : 32767);
    FEdit->setText(Value);
    FEdit->selectAll();
    FEdit->setGeometry(8, FPrompt->y() + FPrompt->height() + 8, clientWidth - 16, FEdit->sizeHint().height());

    const int buttonTop = FEdit->y() + FEdit->height() + 8;
    const int left = (clientWidth - (110 + 8 + 110)) / 2;
    TExtDlgButtonParams ok;
    ok.Kind = YesNo ? bkYes : bkOK;
    ok.Default = true;
    ok.ModalResult = mrOk;
    FBtnOK = ExtDlgControls().CreateButton(this, ok).Button;
    FBtnOK->setObjectName(QStringLiteral("BtnOK"));
    FBtnOK->setGeometry(left, buttonTop, 110, 30);
    TExtDlgButtonParams cancel;
    cancel.Kind = YesNo ? bkNo : bkCancel;
    cancel.Cancel = true;
    cancel.ModalResult = mrCancel;
    QPushButton *btnCancel = ExtDlgControls().CreateButton(this, cancel).Button;
    btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    btnCancel->setGeometry(left + 118, buttonTop, 110, 30);
    setFixedSize(clientWidth, buttonTop + 30 + 8);

    connect(FEdit, &QLineEdit::textChanged, this, &TDlgForm::UpdateOK);
    UpdateOK();
    FEdit->setFocus();
    PlaceForm(this, poAppCenter);
}

QString TDlgForm::Text() const
{
    return FEdit->text();
}

void TDlgForm::UpdateOK()
{
    FBtnOK->setEnabled(!FEdit->text().trimmed().isEmpty());
}

bool ExtInputQuery(const QString &Caption, const QString &Prompt, QString &Value, int32_t MaxLength, int32_t MinWidth)
{
    return ExtInputQuery(Caption, Prompt, Value, MaxLength, MinWidth, false);
}

bool ExtInputQuery(const QString &Caption, const QString &Prompt, QString &Value, int32_t MaxLength,
                   int32_t MinWidth, bool YesNo)
{
    TDlgForm form(Caption, Prompt, Value, MaxLength, MinWidth, YesNo);
    if (form.exec() != mrOk)
        return false;
    Value = form.Text();
    return true;
}
