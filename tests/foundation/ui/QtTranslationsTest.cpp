// Qt's own dialogs in German, whatever language the system speaks.

#include "QtTranslations.h"

#include "ExtDlgTestSupport.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class QtTranslationsTest : public ::testing::Test
{
protected:
    void TearDown() override { RemoveQtTranslations(); }
};

// The captions of the dialog's push buttons as a user reads them (without accelerator marks).
QStringList ButtonTexts(QWidget &Dialog)
{
    QStringList texts;
    for (const QPushButton *button : Dialog.findChildren<QPushButton *>())
        texts << button->text().remove(u'&');
    return texts;
}

TEST_F(QtTranslationsTest, TheFileDialogSpeaksGermanUnderAGermanAndTheCLocale)
{
    for (const QLocale &system : {QLocale(QStringLiteral("de_DE")), QLocale::c(), QLocale(QStringLiteral("en_US"))}) {
        ASSERT_TRUE(InstallQtTranslations(system)) << system.name().toStdString();
        QFileDialog dialog(nullptr, QStringLiteral("Datei / Layout öffnen ..."));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.show();
        const QStringList texts = ButtonTexts(dialog);
        EXPECT_TRUE(texts.contains(QStringLiteral("Öffnen"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Abbrechen"))) << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Open")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Cancel")));

        dialog.setAcceptMode(QFileDialog::AcceptSave);
        EXPECT_TRUE(ButtonTexts(dialog).contains(QStringLiteral("Speichern")));
        dialog.close();
    }
}

TEST_F(QtTranslationsTest, TheColourDialogAndRemovalBackToQtsOwnWords)
{
    ASSERT_TRUE(InstallQtTranslations(QLocale::c()));
    {
        QColorDialog dialog;
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        EXPECT_TRUE(ButtonTexts(dialog).contains(QStringLiteral("Abbrechen")));
    }
    RemoveQtTranslations();
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    EXPECT_TRUE(ButtonTexts(dialog).contains(QStringLiteral("Cancel")));
}

} // namespace

ZV_DIALOG_TEST_MAIN()
