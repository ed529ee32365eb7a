#include "ExtDlgControls.h"

#include "DzvCtrl.h"
#include "HelpKey.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr const char *HelpContextProperty = "HelpContext";

class TPlainControls final : public TExtDlgControls
{
public:
    TExtDlgButtonMade CreateButton(QWidget *Parent, const TExtDlgButtonParams &Params) const override
    {
        auto *button = new QPushButton(Parent);
        button->setText(Params.Caption.isEmpty() ? ImgButtonKindCaption(Params.Kind) : Params.Caption);
        button->setDefault(Params.Default);
        button->setAutoDefault(Params.Default);
        const int32_t result = Params.ModalResult;
        const bool help = Params.Kind == bkHelp;
        QObject::connect(button, &QPushButton::clicked, button, [button, result, help] {
            if (help) {
                for (QWidget *w = button; w; w = w->parentWidget())
                    if (const int32_t context = HelpContextOf(w)) {
                        AppHelpContext(context);
                        return;
                    }
            }
            if (auto *dialog = qobject_cast<QDialog *>(button->window()); dialog && result != mrNone)
                dialog->done(result);
        });
        return {button, 0, 0, 0};
    }

    QCheckBox *CreateCheckBox(QWidget *Parent) const override { return new QCheckBox(Parent); }

    bool DrawSymbol(QPainter &Painter, const QRect &Box, int32_t Index) const override
    {
        QStyle::StandardPixmap which;
        switch (Index) {
        case 25: which = QStyle::SP_MessageBoxWarning; break;
        case 8: which = QStyle::SP_MessageBoxCritical; break;
        case 19: which = QStyle::SP_MessageBoxInformation; break;
        case 45: which = QStyle::SP_MessageBoxQuestion; break;
        default: return false;
        }
        const QIcon icon = QApplication::style()->standardIcon(which);
        if (icon.isNull())
            return false;
        icon.paint(&Painter, Box);
        return true;
    }
};

const TExtDlgControls *&Installed()
{
    static const TExtDlgControls *installed = nullptr;
    return installed;
}

} // namespace

const TExtDlgControls &ExtDlgControls()
{
    static const TPlainControls plain;
    return Installed() ? *Installed() : plain;
}

void SetExtDlgControls(const TExtDlgControls *Controls)
{
    Installed() = Controls;
}

int32_t HelpContextOf(const QWidget *Widget)
{
    return Widget ? Widget->property(HelpContextProperty).toInt() : 0;
}

void SetHelpContext(QWidget *Widget, int32_t Context)
{
    if (!Widget)
        return;
    Widget->setProperty(HelpContextProperty, Context);
    // Every window whose controls carry a topic answers F1 with it.
    InstallHelpKeyFilter();
}
