// The sheets of the outline frame's page control show their last row whole, in the area dialog,
// in the text dialog and in the property panel.

#include "Frame_Rahmen3.h"

#include "DockedPanelSupport.h"
#include "TextDialogSupport.h"

#include "CZN_Eigenschaften.h"
#include "CZN_FeldText.h"
#include "CZN_FeldTextDlg.h"
#include "FeldFlaecheDlg.h"
#include "Frame_RahmenFuellung.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "ScreenshotSupport.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QImage>

namespace {

// The page of Dialog's page control that holds Frame, made current.
void ShowPageOf(TFieldDialog *Dialog, QWidget *Frame)
{
    for (int i = 0; i < Dialog->PageControl1->count(); ++i)
        if (Dialog->PageControl1->widget(i)->isAncestorOf(Frame))
            Dialog->PageControl1->setCurrentIndex(i);
    QApplication::processEvents();
}

// With "Rahmen:" ticked, on every tab: each control of the sheet lies whole inside it, and its
// bottom row shows in the frame as the control draws it (a control cut by the sheet's edge shows
// the page control's frame or background there).
void ExpectEveryTabWhole(TFraRahmen3 *Frame, const QString &Place)
{
    if (!Frame->CPRahmen->Checked())
        Frame->CPRahmen->CheckBox()->click();
    ASSERT_TRUE(Frame->CPRahmen->Checked());
    for (int tab = 0; tab < Frame->CPCRahmen->count(); ++tab) {
        Frame->CPCRahmen->setCurrentIndex(tab);
        QApplication::processEvents();
        QWidget *sheet = Frame->CPCRahmen->widget(tab);
        const QString where = Place + QStringLiteral(", tab ") + Frame->CPCRahmen->tabText(tab).trimmed();
        Screenshot(Frame, QStringLiteral("rahmen-%1-%2.png").arg(Place).arg(tab));
        const QImage frameImage = Frame->grab().toImage();
        int checked = 0;
        // The sheet's controls, and those of its panels (the hatch row).
        QList<QWidget *> controls = sheet->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (auto *panel : sheet->findChildren<TZovPanel *>(QString(), Qt::FindDirectChildrenOnly))
            controls << panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *control : controls) {
            if (!control->isVisibleTo(sheet))
                continue;
            const QRect inSheet(control->mapTo(sheet, QPoint(0, 0)), control->size());
            EXPECT_TRUE(sheet->rect().contains(inSheet))
                << where.toStdString() << ": " << control->metaObject()->className() << " at "
                << inSheet.top() << ".." << inSheet.bottom() << " in a sheet of " << sheet->height();
            const QPoint bottom(control->width() / 2, control->height() - 1);
            const QRgb own = control->grab().toImage().pixel(bottom);
            const QRgb shown = frameImage.pixel(control->mapTo(Frame, bottom));
            EXPECT_EQ(QColor(shown).name().toStdString(), QColor(own).name().toStdString())
                << where.toStdString() << ": bottom row of " << control->metaObject()->className();
            ++checked;
        }
        EXPECT_GE(checked, 2) << where.toStdString();
    }
}

class Rahmen3SheetsTest : public textdialogs::TextDialogFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldFlaeche::Done();
        TDlgFeldText::Done();
        TextDialogFixture::TearDown();
    }

    // The field's dialog on its page of outline and fill.
    template <class TDialog, class TFeld> void ExpectInDialog(TFeld *Feld, const QString &Place)
    {
        fieldsession::WhenModal<TDialog>([Place](TDialog *d) {
            ShowPageOf(d, d->FraRahmenFuellung);
            ExpectEveryTabWhole(d->FraRahmenFuellung->FraRahmen, Place);
            d->reject();
        });
        TDialog::Execute(Feld, &View, -1);
    }
};

TEST_F(Rahmen3SheetsTest, NewAreaDialog)
{
    TFeldFlaeche *f = Area(100, 100);
    f->SetIstNeu(true);
    ExpectInDialog<TDlgFeldFlaeche>(f, QStringLiteral("area-dialog"));
}

TEST_F(Rahmen3SheetsTest, TextDialog)
{
    TFeldText *f = Add<TFeldText>();
    f->SetText(QStringLiteral("Rahmen"));
    ExpectInDialog<TDlgFeldText>(f, QStringLiteral("text-dialog"));
}

TEST_F(Rahmen3SheetsTest, PropertyPanel)
{
    std::unique_ptr<TEditHelper> helper;
    std::unique_ptr<QWidget> host;
    TFraEigenschaften *panel = nullptr;
    std::unique_ptr<TCZNFieldPropsPanel> model;
    DockPanel(helper, host, panel, model, 900);
    TFeldFlaeche *f = Area(100, 100);
    EditHelper().AddSelBuffer(f, true);
    auto *frame = qobject_cast<TFraRahmenFuellung *>(model->Frame(QStringLiteral("FraRahmenFuellung")));
    ASSERT_NE(frame, nullptr);
    ExpectEveryTabWhole(frame->FraRahmen, QStringLiteral("property-panel"));
    UndockPanel(helper, host, model);
    DoneFieldProps();
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
